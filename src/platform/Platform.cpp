#include "platform/Platform.h"

#include <memory>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/Camera.h"

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
    // Windowed runs play through the default output and hear the default microphone; headless
    // runs mix the same way without a device, so their sound is exact and repeatable.
    engine.addService(std::make_unique<AudioService>(
        AudioService::Options{.openDevice = !config.headless, .captureDevice = !config.headless}));
}

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<AudioSource>("AudioSource");
}

}  // namespace ph
