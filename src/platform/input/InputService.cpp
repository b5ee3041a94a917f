#include "platform/input/InputService.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ph {

InputService::InputService() = default;
InputService::~InputService() = default;

bool InputService::init(Engine& engine) {
    engine_ = &engine;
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
