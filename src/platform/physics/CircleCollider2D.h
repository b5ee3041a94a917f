#pragma once
#include "platform/physics/Collider2D.h"

namespace ph {

/// A circle collider; the larger of the object's x and y scale scales its radius.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    void fields(Fields& f) override;
    [[nodiscard]] Shape shape() const override { return {Kind::Circle, {radius, 0.0f}}; }
};

}  // namespace ph
