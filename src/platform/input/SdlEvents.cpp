/*
 * Each pollEvents() call drains SDL's queue and turns each event it handles into a pointer or back
 * key call on Input, or a quit or pause call on the engine. Mouse and touch share the one pointer,
 * and both go through toScreen(), so Input gets the same kind of coordinates from either. init()
 * must run first, because the event loop uses engine_ without checking it.
 */
#include "platform/input/SdlEvents.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace ph {
namespace {

// SDL reports window points from the top left; the game reads drawable pixels from the bottom left.
glm::vec2 toScreen(Uint32 windowId, float x, float y, bool normalised, Engine& engine) {
    // With a 400x300 window and an 800x600 drawable both scales are 2, so a mouse at (100, 50)
    // becomes (200, 600 - 100) = (200, 500). A finger at (0.25, 0.5) is first widened to window
    // points (100, 150) and ends at (200, 300).
    const glm::ivec2 size = engine.screenSize();
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // If the window is gone these keep the drawable size, which makes both scales 1.
    int ww = size.x, wh = size.y;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    if (normalised) {
        x *= static_cast<float>(ww);
        y *= static_cast<float>(wh);
    }
    // A window of zero width or height would divide by zero, so its scale falls back to 1.
    const float sx = ww > 0 ? static_cast<float>(size.x) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(size.y) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(size.y) - y * sy};
}

}  // namespace

bool SdlEvents::init(Engine& engine) {
    engine_ = &engine;
    if (!(SDL_WasInit(SDL_INIT_EVENTS) & SDL_INIT_EVENTS)) SDL_InitSubSystem(SDL_INIT_EVENTS);
    // A touch screen already gives finger events; do not also turn them into mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    return true;
}

void SdlEvents::pollEvents() {
    Input& in = Input::get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine_->requestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
                // The touch id test drops clicks SDL makes out of touches, which would press the
                // pointer a second time.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    in.pointerDown(toScreen(e.button.windowID, float(e.button.x), float(e.button.y), false, *engine_));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    in.pointerUp(toScreen(e.button.windowID, float(e.button.x), float(e.button.y), false, *engine_));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    in.pointerMove(toScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y), false, *engine_));
                break;
            case SDL_FINGERDOWN:
                // The first finger takes the pointer; further fingers landing while it is held do
                // not press again.
                if (!fingerDown_) {
                    fingerDown_ = true;
                    in.pointerDown(toScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true, *engine_));
                }
                break;
            case SDL_FINGERMOTION:
                if (fingerDown_) in.pointerMove(toScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true, *engine_));
                break;
            case SDL_FINGERUP:
                if (fingerDown_) {
                    fingerDown_ = false;
                    in.pointerUp(toScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true, *engine_));
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding the key counts as one press.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                      e.key.keysym.sym == SDLK_AC_BACK))
                    in.backKey();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_->sendApplicationPause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine_->sendApplicationPause(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND: engine_->sendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine_->sendApplicationPause(false); break;
            default: break;
        }
    }
}

}  // namespace ph
