#include "platform/Platform.h"

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/Camera.h"

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
}

void registerEngineComponents(ComponentRegistry& registry) { registry.add<Camera>("Camera"); }

}  // namespace ph
