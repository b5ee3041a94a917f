#include "platform/render/Window.h"

#include <SDL.h>
#include "platform/render/Gl.h"

namespace ph {

Window::~Window() { close(); }

bool Window::tryOpen(const char* driver, unsigned flags, const Options& o, std::string& error) {
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!ok) {
        error = std::string("video: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl::kMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl::kEsProfile ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer with a depth buffer; the window needs none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // A headless run draws into the renderer's framebuffer alone: the window's own buffers are
    // never shown, so they are a pixel rather than megabytes.
    const glm::ivec2 size = o.headless ? glm::ivec2(1, 1) : o.size;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_ || !gl::contextIsRecentEnough()) {
        error = std::string(driver ? driver : "window") + ": " +
                (window_ && context_ ? "OpenGL 3.3 is not available" : SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

bool Window::open(const Options& o, std::string& error) {
    close();
    headless_ = o.headless;
    fullscreen_ = o.fullscreen && !o.headless;
    headlessSize_ = o.size;
    if (headless_) {
        // Mesa's surfaceless EGL behind SDL's offscreen driver needs no display at all; a hidden
        // window on an X server (Xvfb) is the fall-back.
        std::string offscreenError;
        if (tryOpen("offscreen", SDL_WINDOW_HIDDEN, o, offscreenError)) {
            backend_ = "offscreen";
            return true;
        }
        if (tryOpen(nullptr, SDL_WINDOW_HIDDEN, o, error)) {
            backend_ = "hidden window";
            return true;
        }
        error = offscreenError + "; " + error;
        return false;
    }
    const unsigned flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? static_cast<unsigned>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    if (!tryOpen(nullptr, flags, o, error)) return false;
    backend_ = "window";
    // No vsync in software GL is fine: the app loop paces the frames itself.
    SDL_GL_SetSwapInterval(1);
    return true;
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

glm::ivec2 Window::drawableSize() const {
    if (!window_ || headless_) return headlessSize_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::turn(bool landscape) {
    auto turned = [landscape](glm::ivec2 s) {
        const bool wide = s.x > s.y;
        return wide == landscape ? s : glm::ivec2(s.y, s.x);
    };
    if (headless_ || !window_) {
        headlessSize_ = turned(headlessSize_);
        return headlessSize_;
    }
    if (fullscreen_) return drawableSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 size = turned({w, h});
    if (size != glm::ivec2(w, h)) SDL_SetWindowSize(window_, size.x, size.y);
    // The drawable keeps the window's pixel density.
    return turned(drawableSize());
}

void Window::swap() {
    if (window_ && !headless_) SDL_GL_SwapWindow(window_);
}

}  // namespace ph
