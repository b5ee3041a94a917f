#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/widgets/SpriteRef.h"

namespace ph {

/// The immediate-mode GUI, for behaviours' onGUI(): controls are drawn and answered in the same
/// call, every pass. Rectangles are in screen pixels from the top left. Drawn on the canvas's Gui
/// layer, above the widgets. A button clicks when a press that began on it ends on it; the GUI's
/// buttons take presses before the widgets and the colliders do (by where its buttons were on the
/// previous pass); of overlapping buttons the one called first gets the click.
class Gui {
public:
    /// A rectangle in screen pixels, x, y from the top left.
    struct Rect {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    };
    /// The look of the GUI's controls.
    struct Style {
        float textSize = 22.0f;                 ///< pixel height of a line
        Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
        SpriteRef buttonSprite = "gui-button";
        SpriteRef buttonHoverSprite = "gui-button-hover";
        SpriteRef buttonPressedSprite = "gui-button-pressed";
    };

    /// Draws a button; true on the pass of the frame in which it was clicked. Only inside onGUI.
    static bool button(const Rect& r, const std::string& text);
    /// Draws text from the rectangle's top left, wrapped at its width. Only inside onGUI.
    static void label(const Rect& r, const std::string& text);
    /// The style every control uses (change it from the game's start-up).
    static Style& style();
};

}  // namespace ph
