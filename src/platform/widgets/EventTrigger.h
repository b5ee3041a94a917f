#pragma once
#include "platform/widgets/CallbackList.h"
#include "platform/widgets/PointerHandler.h"

namespace ph {

/// Calls named methods when its widget is pressed, released or clicked. The called method can
/// ask which object fired with EventTrigger::current() (a row of rating stars shares one method
/// and reads the clicked star's name).
class EventTrigger : public PointerHandler {
public:
    CallbackList onClick;    ///< a release over the object that took the press
    CallbackList onPress;    ///< the pointer went down on it
    CallbackList onRelease;  ///< the press on it ended, wherever the pointer was

    void fields(Fields& f) override;
    void onPointerPress(bool down) override;
    void onPointerClick() override;

    /// The object whose trigger (or other widget callback list) is running now, or nullptr.
    [[nodiscard]] static GameObject* current() { return CallbackList::currentSource(); }
};

}  // namespace ph
