/*
 * Passes size and orientation requests to the engine and the render service, with a file-level
 * orientation used when no service runs, and keeps the sleep timeout, which SDL applies as screen
 * saver on or off.
 */
#include "platform/render/Screen.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"

namespace ph {
namespace {
ScreenOrientation gOrientation = ScreenOrientation::Portrait;  // when no render service runs
int gSleepTimeout = Screen::kNeverSleep;
}  // namespace

int Screen::width() { return Engine::get().screenSize().x; }
int Screen::height() { return Engine::get().screenSize().y; }

ScreenOrientation Screen::orientation() {
    if (RenderService* r = service<RenderService>()) return r->orientation();
    return gOrientation;
}

void Screen::setOrientation(ScreenOrientation o) {
    if (RenderService* r = service<RenderService>()) return r->setOrientation(o);
    gOrientation = o;
    Engine& e = Engine::get();
    const glm::ivec2 s = e.screenSize();
    const bool landscape = o != ScreenOrientation::Portrait;
    // Turns the size only when its shape disagrees: 540x960 asked for a landscape becomes 960x540,
    // while going from one landscape to the other changes nothing.
    if ((s.x > s.y) != landscape) e.setScreenSize({s.y, s.x});
}

std::optional<ScreenOrientation> Screen::parseOrientation(const std::string& name) {
    if (name == "portrait") return ScreenOrientation::Portrait;
    if (name == "landscape" || name == "landscape-left") return ScreenOrientation::LandscapeLeft;
    if (name == "landscape-right") return ScreenOrientation::LandscapeRight;
    return std::nullopt;
}

void Screen::setSleepTimeout(int seconds) {
    // Any negative value is stored as kNeverSleep, so the comparison below needs to test one value
    // only.
    gSleepTimeout = seconds < 0 ? kNeverSleep : seconds;
    // Until SDL video is up the value is only stored.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (gSleepTimeout == kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

int Screen::sleepTimeout() { return gSleepTimeout; }

}  // namespace ph
