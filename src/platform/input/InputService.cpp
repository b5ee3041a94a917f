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
}

}  // namespace ph
