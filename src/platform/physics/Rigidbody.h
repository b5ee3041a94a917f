#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace ph {

/// How Rigidbody::addForce acts.
enum class ForceMode {
    Force,           ///< newtons over the next fixed step: dv = F * 0.02 / mass
    Acceleration,    ///< units/s² over the next fixed step, whatever the mass
    Impulse,         ///< an instant push at the next step: dv = F / mass
    VelocityChange,  ///< an instant velocity change at the next step
};

/// A 3D rigid body simulated by the physics world with the colliders on its object and below
/// it. A dynamic body writes its simulated pose back to its object after each fixed step; a
/// kinematic one follows its object (moved by code or animation) and pushes dynamic bodies.
/// Code that moves a dynamic body's object teleports the body, keeping its velocity.
class Rigidbody : public Component {
public:
    void fields(Fields& f) override;

    /// Mass in kilograms (dynamic bodies); values below 0.0001 are raised to it.
    [[nodiscard]] float mass() const noexcept { return mass_; }
    void setMass(float kg);
    /// Gravity acts on the body (world gravity (0, -9.81, 0) unless changed).
    [[nodiscard]] bool useGravity() const noexcept { return useGravity_; }
    void setUseGravity(bool on);
    /// A kinematic body is moved only by its object's transform, never by forces or contacts.
    [[nodiscard]] bool isKinematic() const noexcept { return isKinematic_; }
    void setKinematic(bool on);
    /// Frozen axes of position and rotation; changes take effect at the next step.
    [[nodiscard]] RigidbodyConstraints constraints() const noexcept { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    /// Linear damping per second (0: none) and angular damping.
    [[nodiscard]] float drag() const noexcept { return drag_; }
    void setDrag(float d);
    [[nodiscard]] float angularDrag() const noexcept { return angularDrag_; }
    void setAngularDrag(float d);

    /// World velocity in units per second.
    [[nodiscard]] glm::vec3 velocity() const;
    /// Sets the velocity now (frozen axes keep 0).
    void setVelocity(const glm::vec3& v);
    /// Angular velocity in radians per second about the world axes.
    [[nodiscard]] glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    /// Adds a force that the next fixed step applies (see ForceMode); no effect on kinematic bodies.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class BulletWorld;
    void changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};         // kept while the body has no simulated counterpart
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};     // applied over the next step, in newtons
    glm::vec3 pendingImpulse_{0.0f};   // applied at the next step, in newton-seconds
    void* record_ = nullptr;
};

}  // namespace ph
