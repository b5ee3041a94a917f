#include "platform/Platform.h"

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
    // Last: it draws what the other services queued on the canvas during the frame.
    engine.addService(std::make_unique<RenderService>());
}

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<TextMesh>("TextMesh");
    registry.add<Light>("Light");
    registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace ph
