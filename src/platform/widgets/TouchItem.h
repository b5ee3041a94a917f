#pragma once
#include "platform/core/Binding.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/SpriteRef.h"

namespace ph {

/// A touch area that calls a named method of a behaviour: on the press (for taps that must feel
/// instant, such as the fairy's jump), on a click (a release over it), or on the release. Each is
/// one binding, {"target": PATH, "method": NAME}; an unset one does nothing. With up and down
/// sprite names it shows the pressed look on the SpriteWidget of its object. Held down, it clicks
/// (a short sound) and draws shrunk and darker, as buttons do.
class TouchItem : public PointerHandler {
public:
    Binding onPress;
    Binding onClick;
    Binding onRelease;
    SpriteRef upSprite;    ///< shown while not pressed ("" leaves the sprite alone)
    SpriteRef downSprite;  ///< shown while pressed

    void fields(Fields& f) override;
    void onPointerPress(bool down) override;
    void onPointerClick() override;
    void refreshVisual() override;
    void onDisable() override;
    [[nodiscard]] bool showsPressed() const override { return pressed_; }

    /// True from the press on it until the press ends.
    [[nodiscard]] bool isPressed() const noexcept { return pressed_; }

private:
    void call(const Binding& b);
    bool pressed_ = false;
};

}  // namespace ph
