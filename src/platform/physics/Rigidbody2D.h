#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace ph {

/// How a 2D body moves: dynamic (forces, gravity, contacts), kinematic (only its velocity and its
/// object's moves), static (never).
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How Rigidbody2D::addForce acts.
enum class ForceMode2D {
    Force,    ///< newtons during the next fixed step only
    Impulse,  ///< an instant push at the next step: dv = F / mass
};

/// "Dynamic", "Kinematic" or "Static" in content.
template <>
struct FieldTraits<RigidbodyType2D> {
    static void read(const Value& v, RigidbodyType2D& out, FieldReadContext& ctx);
    static void write(const RigidbodyType2D& t, Value& out, FieldWriteContext&);
};

/// A 2D rigid body in the x-y plane with the 2D colliders on its object and below it. After each
/// fixed step it writes its position (x, y) and turn about z back to its object; when code moves
/// or re-parents the object (a nest swinging with a body resting in it), the body follows.
class Rigidbody2D : public Component {
public:
    void fields(Fields& f) override;

    [[nodiscard]] RigidbodyType2D bodyType() const noexcept { return bodyType_; }
    void setBodyType(RigidbodyType2D t);
    /// Kinematic bodies ignore gravity and forces and stop when made kinematic; leaving
    /// kinematic makes the body dynamic.
    [[nodiscard]] bool isKinematic() const noexcept { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setKinematic(bool on) { setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    /// Multiplies the world's gravity (0, -9.81) for this body.
    [[nodiscard]] float gravityScale() const noexcept { return gravityScale_; }
    void setGravityScale(float s);
    /// Mass in kilograms, whatever the colliders' areas; values below 0.0001 are raised to it.
    [[nodiscard]] float mass() const noexcept { return mass_; }
    void setMass(float kg);
    [[nodiscard]] bool freezeRotation() const noexcept { return freezeRotation_; }
    void setFreezeRotation(bool on);

    /// Velocity in units per second.
    [[nodiscard]] glm::vec2 velocity() const;
    void setVelocity(const glm::vec2& v);
    /// Angular velocity in degrees per second (counter-clockwise on screen).
    [[nodiscard]] float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// The body's world position (x, y) as simulated.
    [[nodiscard]] glm::vec2 position() const;
    /// Adds a force that acts during the next fixed step only (dynamic bodies).
    void addForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Box2DWorld;
    void changed();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    glm::vec2 velocity_{0.0f};  // kept while the body has no simulated counterpart
    float angularVelocity_ = 0.0f;
    glm::vec2 pendingForce_{0.0f};
    glm::vec2 pendingImpulse_{0.0f};
    void* record_ = nullptr;
};

}  // namespace ph
