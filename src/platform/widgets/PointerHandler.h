#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/widgets/SpriteRef.h"

namespace ph {

class SpriteWidget;
class Widget;

/// A component that reacts to the pointer through the widget on its object (buttons, event
/// triggers, touch items, toggles). The widget gives the rectangle; the widget service sends the
/// events to every active and enabled handler on the top-most widget's object.
class PointerHandler : public Component {
public:
    /// The pointer went down on this object (true), or the press ended, wherever it was (false).
    virtual void onPointerPress(bool down) { (void)down; }
    /// The pointer came over this object (true) or left it (false).
    virtual void onPointerHover(bool over) { (void)over; }
    /// The pointer was released over the object that took the press.
    virtual void onPointerClick() {}
    /// Brings the widget's look up to date (the button's state sprite); called every frame,
    /// also while the handler is disabled.
    virtual void refreshVisual() {}
    /// True while held down: the widget and what it holds draw shrunk and darker.
    [[nodiscard]] virtual bool showsPressed() const { return false; }
    /// True while it cannot be used: the widget and what it holds draw faded and darker.
    [[nodiscard]] virtual bool showsUnavailable() const { return false; }

    /// Logs one line when the object has no widget to give the handler a rectangle.
    void awake() override;
    /// The centre of the widget on this object, for scripted '@' taps.
    [[nodiscard]] std::optional<glm::vec2> screenPoint() const override;
    /// The first widget on this object, or nullptr.
    [[nodiscard]] Widget* widget() const;

protected:
    /// The short click of a press, through the widget service (which knows whether sound is on).
    static void playClick();
    /// Shows a sprite name on the SpriteWidget of this object; an empty name changes nothing.
    void showSprite(const SpriteRef& name);

private:
    Handle<SpriteWidget> sprite_;  // found once, looked up again only when it is gone
};

}  // namespace ph
