#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace ph {

class Rigidbody2D;

/// A 2D collision shape in the x-y plane, on its object's layer; the object's world z is its
/// depth for the depth ranges of 2D ray casts. Without a Rigidbody2D above it, it stays where its
/// object is and follows it when code moves it.
class Collider2D : public Component {
public:
    /// The shape kinds the 2D world builds.
    enum class Kind { Box, Circle };
    /// Box: (width, height); circle: (radius, -). In the object's own units.
    struct Shape {
        Kind kind = Kind::Box;
        glm::vec2 dims{1.0f};
        [[nodiscard]] bool operator==(const Shape& o) const noexcept { return kind == o.kind && dims == o.dims; }
    };

    glm::vec2 offset{0.0f};  ///< shape centre in the object's own x-y axes and units
    bool isTrigger = false;  ///< reports onTriggerEnter2D and lets bodies pass

    void fields(Fields& f) override;

    [[nodiscard]] virtual Shape shape() const = 0;
    /// The nearest enabled Rigidbody2D on this object or above it, or nullptr.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
    /// True when the world point (x, y) lies inside the shape.
    [[nodiscard]] bool overlapPoint(const glm::vec2& point) const;
    /// A pixel of the collider's projection where a press would reach it.
    [[nodiscard]] std::optional<glm::vec2> screenPoint() const override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Box2DWorld;
    void* fixture_ = nullptr;  // the b2Fixture of this shape while it is in the world
    void* record_ = nullptr;
};

}  // namespace ph
