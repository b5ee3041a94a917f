#pragma once
#include <optional>
#include <string>

namespace ph {

/// Which way up the game is shown. Both landscapes are 960x540 on a desktop window.
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

/// The screen as behaviours see it: its size in drawable pixels, its orientation, its sleep.
/// A scene file may ask for an orientation with a top-level "orientation" key ("portrait",
/// "landscape", "landscape-left", "landscape-right"); code asks with setOrientation.
class Screen {
public:
    /// The drawable width and height in pixels (Engine::screenSize()).
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();

    [[nodiscard]] static ScreenOrientation orientation();
    /// Turns the window (portrait 540x960, landscape 960x540, or the current size turned); the
    /// screen size follows at once. A fullscreen window keeps its size.
    static void setOrientation(ScreenOrientation o);
    /// The orientation for a content name, or nothing when the name is not one.
    [[nodiscard]] static std::optional<ScreenOrientation> parseOrientation(const std::string& name);

    /// Never lets the screen dim or lock while the game runs.
    static constexpr int kNeverSleep = -1;
    /// Seconds of no input before the screen may sleep, or kNeverSleep. A desktop only knows
    /// "never" (the screen saver is held off) and "as the system likes".
    static void setSleepTimeout(int seconds);
    [[nodiscard]] static int sleepTimeout();
};

}  // namespace ph
