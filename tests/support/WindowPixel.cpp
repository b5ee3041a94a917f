#include "support/WindowPixel.h"

#include <SDL.h>
#include <SDL_syswm.h>
// Xlib's macros (None, Bool, Status...) clash with other headers: this file includes it alone.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test {

std::optional<glm::u8vec4> shownWindowPixel() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    XSync(display, False);  // what the game sent the server has arrived
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    XImage* image = XGetImage(display, info.info.x11.window, w / 2, h / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return glm::u8vec4((p >> 16) & 255u, (p >> 8) & 255u, p & 255u, 255u);
}

}  // namespace test
