/*
 * Holds a 2D body's settings and motion and passes them to the physics service's 2D world. Setting
 * changes go through changed() once the component has awoken, while velocities are sent directly.
 * Getters prefer the simulated state and otherwise use the stored velocity or the object's
 * transform. Forces gather in two sums that the world, a friend of the class, can read. The body
 * is added in awake() and removed in onDestroy(); enabling and disabling only mark the world
 * dirty.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/physics/Box2DWorld.h"
#include "platform/physics/PhysicsService.h"

namespace ph {

// Names must match exactly, case included. A value that is not a string ends in the same error as
// an unknown name, and `out` then keeps its old value.
void FieldTraits<RigidbodyType2D>::read(const Value& v, RigidbodyType2D& out, FieldReadContext& ctx) {
    const std::string name = v.is_string() ? v.get<std::string>() : std::string();
    if (name == "Dynamic") out = RigidbodyType2D::Dynamic;
    else if (name == "Kinematic") out = RigidbodyType2D::Kinematic;
    else if (name == "Static") out = RigidbodyType2D::Static;
    else ctx.error("expected \"Dynamic\", \"Kinematic\" or \"Static\"");
}

void FieldTraits<RigidbodyType2D>::write(const RigidbodyType2D& t, Value& out, FieldWriteContext&) {
    out = t == RigidbodyType2D::Dynamic ? "Dynamic" : t == RigidbodyType2D::Kinematic ? "Kinematic" : "Static";
}

void Rigidbody2D::fields(Fields& f) {
    f("bodyType", bodyType_)("gravityScale", gravityScale_)("mass", mass_)("drag", drag_)("angularDrag", angularDrag_);
    f("freezeRotation", freezeRotation_);
}

void Rigidbody2D::changed() {
    if (auto* physics = service<PhysicsService>(); physics && awoken()) physics->world2D().bodyChanged(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    // Setting the same type again must not reach the stop below: a kinematic body moving at (2, 0)
    // keeps moving after another setKinematic(true).
    if (t == bodyType_) return;
    bodyType_ = t;
    // A body made kinematic hangs where it is until code moves it or gives it a velocity.
    if (t != RigidbodyType2D::Dynamic) {
        // Each call clears the stored copy and sends the zero to the world, before changed()
        // reports the new type.
        setVelocity({0.0f, 0.0f});
        setAngularVelocity(0.0f);
    }
    changed();
}
void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    changed();
}
void Rigidbody2D::setMass(float kg) {
    mass_ = std::max(kg, 1e-4f);
    changed();
}
void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    changed();
}

glm::vec2 Rigidbody2D::velocity() const {
    glm::vec2 v, p;
    float w;
    // stateOf fills velocity, turn rate and position together; the three getters each return one
    // of them, and only when it succeeds.
    if (auto* physics = service<PhysicsService>(); physics && physics->world2D().stateOf(*this, v, w, p)) return v;
    return velocity_;
}

float Rigidbody2D::angularVelocity() const {
    glm::vec2 v, p;
    float w;
    if (auto* physics = service<PhysicsService>(); physics && physics->world2D().stateOf(*this, v, w, p)) return w;
    return angularVelocity_;
}

glm::vec2 Rigidbody2D::position() const {
    glm::vec2 v, p;
    float w;
    if (auto* physics = service<PhysicsService>(); physics && physics->world2D().stateOf(*this, v, w, p)) return p;
    // No position is stored in the body, so the fallback is the transform's world position with z
    // dropped: (1, 2, 5) gives (1, 2).
    return glm::vec2(transform().position());
}

void Rigidbody2D::setVelocity(const glm::vec2& v) {
    velocity_ = v;
    if (auto* physics = service<PhysicsService>()) physics->world2D().setVelocityOf(*this, &velocity_, nullptr);
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // The value is passed on in degrees, as stored; no conversion happens here.
    if (auto* physics = service<PhysicsService>()) physics->world2D().setVelocityOf(*this, nullptr, &angularVelocity_);
}

void Rigidbody2D::addForce(const glm::vec2& force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    // Kept apart because a force depends on the step's length and an impulse does not: on 1 kg, 10
    // N over 0.02 s adds 0.2 units/s, an impulse of 10 adds 10.
    if (mode == ForceMode2D::Force) pendingForce_ += force;
    else pendingImpulse_ += force;
}

void Rigidbody2D::awake() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().addBody(*this);
}
void Rigidbody2D::onEnable() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().markDirty();
}
void Rigidbody2D::onDisable() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().markDirty();
}
void Rigidbody2D::onDestroy() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().removeBody(*this);
}

}  // namespace ph
