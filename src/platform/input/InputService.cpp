#include "platform/input/InputService.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ph {

// Registered from construction on, so that services initialised before this one (and a test's
// set-up between addService and init) already reach the pointer.
InputService::InputService() { active_ = this; }

InputService::~InputService() {
    if (active_ == this) active_ = nullptr;
}

bool InputService::init(Engine& engine) {
    engine_ = &engine;
    active_ = this;
    return true;
}

void InputService::pollEvents() {
    if (script_ && !script_->feed(Time::unscaledTime(), input_) && engine_) engine_->setFatalError(script_->error());
    input_.poll();
    // A back key in a scene's first frame would act on a screen the child has not seen yet (a
    // run of quick presses would skip it, or quit): it is dropped.
    if (engine_ && engine_->sceneNotYetShown()) input_.dropBackKey();
}

}  // namespace ph
