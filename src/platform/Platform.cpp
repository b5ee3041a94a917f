#include "platform/Platform.h"

#include <memory>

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

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
    // Physics near the end: its collider touch must follow the widgets' pointer dispatch.
    engine.addService(std::make_unique<PhysicsService>());
}

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
}

}  // namespace ph
