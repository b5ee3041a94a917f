#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/widgets/WidgetFrame.h"

namespace ph {

/// The top of a widget tree: it maps a virtual screen (720x1280 portrait by default) onto the
/// real one. The scale keeps the aspect and fits the whole virtual screen inside the real one
/// (scale = min(screen width / virtual width, screen height / virtual height)); the longer side
/// gets extra virtual room, so the usable virtual area is (screen size / scale), centred.
/// Virtual coordinates have their origin at the screen's centre, x right, y up; the root object's
/// own transform is ignored. Widgets outside any root act as if under a default root.
class UIRoot : public Component {
public:
    /// Screen pixels along the top and bottom edges that the game's widgets must leave free (a
    /// banner's strip): the frame's rectangle stops short of them, so widgets anchored to an edge
    /// move in with it, while the origin and the scale stay.
    struct Insets {
        float top = 0.0f;
        float bottom = 0.0f;
    };

    float virtualWidth = 720.0f;   ///< virtual pixels that always fit across
    float virtualHeight = 1280.0f;  ///< virtual pixels that always fit up and down

    void fields(Fields& f) override;

    /// Screen pixels per virtual pixel for the engine's current screen size.
    [[nodiscard]] float scale() const;
    /// The whole screen in virtual pixels (at least virtualWidth x virtualHeight).
    [[nodiscard]] glm::vec2 virtualScreenSize() const;
    /// A screen point (pixels from the bottom left) in virtual pixels from the screen's centre.
    [[nodiscard]] glm::vec2 screenToVirtual(glm::vec2 screen) const;
    /// A virtual point (from the screen's centre) in screen pixels from the bottom left.
    [[nodiscard]] glm::vec2 virtualToScreen(glm::vec2 virtualPoint) const;
    /// The frame children of this root are placed in: the whole screen, centred.
    [[nodiscard]] WidgetFrame frame() const;

    /// The insets every root keeps from now on (the overlay host sets them each frame).
    static void setScreenInsets(Insets insets) noexcept;
    [[nodiscard]] static Insets screenInsets() noexcept;

    /// The frame of a root with that virtual size on a screen of that size (no insets).
    [[nodiscard]] static WidgetFrame frameFor(glm::vec2 virtualSize, glm::ivec2 screen);
    /// The frame widgets outside any root use (720x1280 on the current screen).
    [[nodiscard]] static WidgetFrame defaultFrame();
};

}  // namespace ph
