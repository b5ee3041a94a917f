#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ph {

class Rigidbody;
class GameObject;

/// A 3D collision shape on its object's layer (GameObject::layer()). Without a Rigidbody above
/// it, it stays where its object is (and follows it when code or an animation moves it); under a
/// Rigidbody it is part of that body. Only enabled colliders of active objects are hit by queries.
class Collider : public Component {
public:
    /// The shape kinds the physics world builds.
    enum class Kind { Box, Sphere, Capsule };
    /// Size of the shape in the object's own units: box size, sphere (radius, -, -),
    /// capsule (radius, height, axis 0/1/2).
    struct Shape {
        Kind kind = Kind::Box;
        glm::vec3 dims{1.0f};
        [[nodiscard]] bool operator==(const Shape& o) const noexcept { return kind == o.kind && dims == o.dims; }
    };

    glm::vec3 center{0.0f};  ///< shape centre in the object's own axes and units
    bool isTrigger = false;  ///< reports onTriggerEnter instead of colliding

    void fields(Fields& f) override;

    /// The shape in the object's own units (the world scales it by the object's scale).
    [[nodiscard]] virtual Shape shape() const = 0;
    /// Half the shape's extent along the object's own axes, before scale.
    [[nodiscard]] glm::vec3 localHalfExtents() const;
    /// The nearest enabled Rigidbody on this object or above it, or nullptr.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    /// A pixel of the collider's projection where the main camera's ray reaches it first.
    [[nodiscard]] std::optional<glm::vec2> screenPoint() const override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class BulletWorld;
    void* record_ = nullptr;  // the world's record holding this collider's shape
    int part_ = 0;            // index of the shape in that record
};

}  // namespace ph
