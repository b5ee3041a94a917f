#pragma once
#include "platform/widgets/CallbackList.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/SpriteRef.h"

namespace ph {

class SpriteWidget;

/// A button on a widget's object: a release over the object that took the press runs `onClick`.
/// With state sprite names it owns the sprite of the SpriteWidget on its object: each frame that
/// sprite shows the name for the button's state (an empty name falls back to `normalSprite`; with
/// no names at all the sprite is left alone). A button that is not interactable, or whose
/// component is disabled, shows `disabledSprite` and does not click; a non-interactable one still
/// takes presses so that nothing under it reacts. Held down, a clickable button clicks (a short
/// sound) and draws shrunk and darker; a non-interactable one draws faded.
class Button : public PointerHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    SpriteRef normalSprite;
    SpriteRef hoverSprite;
    SpriteRef pressedSprite;
    SpriteRef disabledSprite;
    bool interactable = true;  ///< false: greyed out, takes presses, never clicks
    CallbackList onClick;      ///< authored bindings first, then callbacks added by code

    void fields(Fields& f) override;
    void onPointerPress(bool down) override;
    void onPointerHover(bool over) override;
    void onPointerClick() override;
    void refreshVisual() override;
    void onDisable() override;
    [[nodiscard]] bool showsPressed() const override { return state() == State::Pressed; }
    [[nodiscard]] bool showsUnavailable() const override { return !interactable; }

    /// The state the button shows now.
    [[nodiscard]] State state() const noexcept;
    /// The sprite name for the current state ("" when the button names none).
    [[nodiscard]] const SpriteRef& stateSprite() const noexcept;
    /// Enabled and interactable: a click would run onClick.
    [[nodiscard]] bool isClickable() const noexcept;

    /// The button whose onClick is running now, or nullptr.
    [[nodiscard]] static Button* current() noexcept;

private:
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace ph
