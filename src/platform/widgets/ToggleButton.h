#pragma once
#include "platform/widgets/CallbackList.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/SpriteRef.h"

namespace ph {

/// A button with an on and an off state: each click flips it and runs `onToggle`; the SpriteWidget
/// on its object shows `onSprite` or `offSprite`.
class ToggleButton : public PointerHandler {
public:
    SpriteRef onSprite;
    SpriteRef offSprite;
    bool isOn = false;      ///< the state (authored start state)
    CallbackList onToggle;  ///< runs after the state changed; read isOn inside

    void fields(Fields& f) override;
    void onPointerClick() override;
    void refreshVisual() override;

    /// Sets the state; when it changes and `notify` is true, runs onToggle.
    void setOn(bool on, bool notify = true);
};

}  // namespace ph
