#pragma once
#include <functional>
#include <memory>

#include "platform/core/Service.h"
#include "platform/physics/Box2DWorld.h"
#include "platform/physics/BulletWorld.h"

namespace ph {

class Collider;
class Collider2D;
class GameObject;

/// The physics service: the 3D world (Bullet) and the 2D world (Box2D).
/// Each fixed step of 0.02 s (after the behaviours' fixedUpdate) it steps both worlds, then
/// delivers onCollisionEnter / onCollisionStay / onTriggerEnter (3D) and onTriggerEnter2D (2D).
/// While the callbacks run, bodies and colliders switched on or off wait for the next use of
/// the world (never created or destroyed inside a callback).
class PhysicsService : public Service {
public:
    PhysicsService();
    ~PhysicsService() override;

    [[nodiscard]] const char* name() const override { return "physics"; }
    void onSceneLoading(const Value&) override;
    void fixedStep(float dt) override;

    [[nodiscard]] BulletWorld& world3D() noexcept { return *world3D_; }
    [[nodiscard]] Box2DWorld& world2D() noexcept { return *world2D_; }

private:
    void deliver();
    void deliverContact(const BulletWorld::Contact& k);
    static void tellObjectsOf(Component& receiver, const std::function<void(Behaviour&)>& call, const char* name);

    std::unique_ptr<BulletWorld> world3D_;
    std::unique_ptr<Box2DWorld> world2D_;
};

}  // namespace ph
