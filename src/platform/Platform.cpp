#include "platform/Platform.h"

#include <memory>

#include "platform/anim/AnimationService.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/services/Deployment.h"
#include "platform/services/HttpClient.h"
#include "platform/services/InGameAds.h"
#include "platform/services/InGameReview.h"
#include "platform/services/OverlayHost.h"

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
    // Deployment values first: the services below read them in init. The overlay host comes
    // before every service that dispatches the pointer, so that they see its input block.
    engine.addService(std::make_unique<Deployment>());
    engine.addService(std::make_unique<OverlayHost>());
    engine.addService(std::make_unique<InGameAds>());
    engine.addService(std::make_unique<InGameReview>());
    engine.addService(std::make_unique<HttpClient>());
    engine.addService(std::make_unique<AnimationService>());
    // Physics near the end: its collider touch must follow the widgets' pointer dispatch.
    engine.addService(std::make_unique<PhysicsService>());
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
    registry.add<ClipPlayer>("ClipPlayer");
    registry.add<StateMachine>("StateMachine");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
}

}  // namespace ph
