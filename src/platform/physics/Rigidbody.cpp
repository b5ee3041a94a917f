/*
 * Holds a 3D body's settings and hands them to the physics service's 3D world. Setters store the
 * value first, then report through changed(), so the world can read the new state from the body.
 * The velocity getters ask the world and fall back on the stored copy, while forces are only
 * summed here for a later step. The body joins the world in awake() and leaves it in onDestroy().
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsService.h"

namespace ph {

void Rigidbody::fields(Fields& f) {
    f("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("useGravity", useGravity_);
    f("isKinematic", isKinematic_)("constraints", constraints_);
}

// Without a physics service, or before the component has awoken, the new value just stays in its
// member.
void Rigidbody::changed() {
    if (auto* physics = service<PhysicsService>(); physics && awoken()) physics->world3D().bodyChanged(*this);
}

void Rigidbody::setMass(float kg) {
    // The floor keeps force / mass finite: setMass(0) stores 0.0001.
    mass_ = std::max(kg, 1e-4f);
    changed();
}
void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    changed();
}
void Rigidbody::setKinematic(bool on) {
    isKinematic_ = on;
    changed();
}
void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    changed();
}
void Rigidbody::setDrag(float d) {
    // Negative damping would speed the body up, so -1 is stored as 0.
    drag_ = std::max(d, 0.0f);
    changed();
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    changed();
}

glm::vec3 Rigidbody::velocity() const {
    glm::vec3 v, w;
    // v and w start uninitialised, so they may be read only after velocityOf returns true.
    if (auto* physics = service<PhysicsService>(); physics && physics->world3D().velocityOf(*this, v, w)) return v;
    return velocity_;
}

glm::vec3 Rigidbody::angularVelocity() const {
    glm::vec3 v, w;
    if (auto* physics = service<PhysicsService>(); physics && physics->world3D().velocityOf(*this, v, w)) return w;
    return angularVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    using RC = RigidbodyConstraints;
    // With FreezePositionY set, (3, 5, 0) is stored as (3, 0, 0), and the world receives that
    // masked copy.
    velocity_ = {frozen(constraints_, RC::FreezePositionX) ? 0.0f : v.x,
                 frozen(constraints_, RC::FreezePositionY) ? 0.0f : v.y,
                 frozen(constraints_, RC::FreezePositionZ) ? 0.0f : v.z};
    if (auto* physics = service<PhysicsService>()) physics->world3D().setVelocityOf(*this, &velocity_, nullptr);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (auto* physics = service<PhysicsService>()) physics->world3D().setVelocityOf(*this, nullptr, &angularVelocity_);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    // Dropped, not stored, so pushes made while kinematic don't pile up and act once the body is
    // dynamic.
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Multiplying by the mass cancels the later division by it: 3 units/s² on 2 kg adds 6 N.
        // The mass at the time of the call counts.
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingImpulse_ += force * mass_; break;
    }
}

void Rigidbody::awake() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().addBody(*this);
}
void Rigidbody::onEnable() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().markDirty();
}
void Rigidbody::onDisable() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().markDirty();
}
void Rigidbody::onDestroy() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().removeBody(*this);
}

}  // namespace ph
