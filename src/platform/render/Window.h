#pragma once
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace ph {

/// The SDL2 window and its OpenGL 3.3 core context.
///
/// Windowed: a resizable window (or the desktop's full screen). Headless: no visible window; the
/// context comes from SDL's offscreen video driver (Mesa's EGL, no display needed) or, where that
/// fails, from a hidden window on the X display (Xvfb). Drawing always goes to the renderer's
/// own framebuffer; the window only shows it.
class Window {
public:
    struct Options {
        bool headless = false;
        bool fullscreen = false;
        glm::ivec2 size{540, 960};
        std::string title = "Pet House";
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its context current. False with `error` (every way was tried).
    bool open(const Options& options, std::string& error);
    void close();

    [[nodiscard]] bool isOpen() const noexcept { return window_ != nullptr; }
    [[nodiscard]] bool headless() const noexcept { return headless_; }
    [[nodiscard]] bool fullscreen() const noexcept { return fullscreen_; }
    /// How the context was made ("window", "offscreen", "hidden window").
    [[nodiscard]] const std::string& backend() const noexcept { return backend_; }
    /// The size drawn into, in pixels (the window's drawable; the requested size when headless).
    [[nodiscard]] glm::ivec2 drawableSize() const;
    /// Turns the window to landscape (wider than tall) or portrait by swapping its sides; a
    /// fullscreen window keeps its size. Returns the drawable size to expect.
    glm::ivec2 turn(bool landscape);
    /// Shows the default framebuffer.
    void swap();
    [[nodiscard]] SDL_Window* sdl() const noexcept { return window_; }

private:
    bool tryOpen(const char* driver, unsigned flags, const Options& o, std::string& error);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool headless_ = false;
    bool fullscreen_ = false;
    bool videoInit_ = false;
    glm::ivec2 headlessSize_{540, 960};
    std::string backend_;
};

}  // namespace ph
