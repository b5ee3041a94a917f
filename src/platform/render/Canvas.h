#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"

namespace ph {

/// A screen rectangle in pixels from the bottom left.
struct ScreenRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    [[nodiscard]] bool contains(glm::vec2 p) const noexcept { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    [[nodiscard]] glm::vec2 centre() const noexcept { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// The 2D drawing layers above the 3D world, drawn in this order at the end of the frame.
enum class CanvasLayer { Widgets = 0, Gui = 1, Overlay = 2 };

/// How a sprite is partly filled (progress bars, radial gauges).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteDraw {
    std::string sprite;  ///< an atlas entry name; unknown names draw a magenta placeholder
    ScreenRect rect;
    Color color;
    float fillAmount = 1.0f;  ///< 0 to 1, for fill methods other than None
    FillMethod fill = FillMethod::None;
    float rotation = 0.0f;  ///< degrees, counter-clockwise about the rect's centre
};

struct TextDraw {
    std::string text;  ///< UTF-8; '\n' breaks lines
    ScreenRect rect;
    Color color;
    float size = 32.0f;     ///< pixel height of a line
    int alignX = 0;         ///< -1 left, 0 centre, 1 right
    int alignY = 0;         ///< -1 bottom, 0 centre, 1 top
    bool wrap = false;      ///< break lines at the rect's width
};

/// Queues 2D drawing for the current frame. Every service draws through it (widgets, the GUI,
/// ad overlays); the renderer flushes the layers in order above the world when it presents.
/// Calls are cheap no-ops when nothing is rendered (headless logic runs).
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawSprite(CanvasLayer layer, const SpriteDraw& d) = 0;
    virtual void drawText(CanvasLayer layer, const TextDraw& d) = 0;
    /// Width and height in pixels of text at a size (for layout); works without rendering.
    [[nodiscard]] virtual glm::vec2 measureText(const std::string& text, float size) = 0;

    /// The engine's canvas, or nullptr when no renderer is running.
    [[nodiscard]] static Canvas* get();
    static void set(Canvas* c);
};

}  // namespace ph
