#pragma once
#include "platform/physics/Collider.h"

namespace ph {

/// A sphere collider; the largest axis of the object's scale scales its radius.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void fields(Fields& f) override;
    [[nodiscard]] Shape shape() const override { return {Kind::Sphere, {radius, 0.0f, 0.0f}}; }
};

}  // namespace ph
