#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ph {

class GameObject;

/// Placement of a game object relative to its parent.
/// Left-handed, y up, camera looking along +z. Euler angles are degrees applied z, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    [[nodiscard]] glm::vec3 localPosition() const noexcept { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) noexcept { localPosition_ = p; }
    [[nodiscard]] glm::quat localRotation() const noexcept { return localRotation_; }
    void setLocalRotation(const glm::quat& q) noexcept { localRotation_ = glm::normalize(q); }
    [[nodiscard]] glm::vec3 localScale() const noexcept { return localScale_; }
    void setLocalScale(const glm::vec3& s) noexcept { localScale_ = s; }

    /// Local Euler angles in degrees; returns exactly the angles last set while the rotation
    /// has not changed otherwise (so an angle kept at 100 does not flip to 80).
    [[nodiscard]] glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    /// World placement.
    [[nodiscard]] glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    [[nodiscard]] glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    [[nodiscard]] glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    /// World scale as the product of the scales up the chain (no skew).
    [[nodiscard]] glm::vec3 lossyScale() const;

    [[nodiscard]] glm::mat4 localMatrix() const;
    [[nodiscard]] glm::mat4 localToWorldMatrix() const;
    [[nodiscard]] glm::mat4 worldToLocalMatrix() const;

    [[nodiscard]] glm::vec3 transformPoint(const glm::vec3& p) const;
    [[nodiscard]] glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    [[nodiscard]] glm::vec3 transformDirection(const glm::vec3& d) const;
    [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Moves by a world-space offset.
    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }
    /// Rotates by Euler degrees about the local axes.
    void rotate(const glm::vec3& degrees);

    /// Copies the local rotation with its remembered Euler angles.
    void copyRotationFrom(const Transform& other) noexcept {
        localRotation_ = other.localRotation_;
        eulerHint_ = other.eulerHint_;
        eulerHintRotation_ = other.eulerHintRotation_;
    }

    /// The rotation for Euler angles (degrees, z then x then y).
    [[nodiscard]] static glm::quat fromEuler(const glm::vec3& degrees);
    /// Euler angles (degrees, each in [0, 360)) of a rotation.
    [[nodiscard]] static glm::vec3 toEuler(const glm::quat& q);

    [[nodiscard]] GameObject& gameObject() const noexcept { return owner_; }

private:
    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // Angles last set, valid while localRotation_ still equals eulerHintRotation_.
    glm::vec3 eulerHint_{0.0f};
    glm::quat eulerHintRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ph
