#include "platform/Platform.h"

#include <memory>

#include "platform/anim/AnimationService.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/Camera.h"

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
    engine.addService(std::make_unique<AnimationService>());
}

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<ClipPlayer>("ClipPlayer");
    registry.add<StateMachine>("StateMachine");
}

}  // namespace ph
