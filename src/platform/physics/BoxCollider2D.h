#pragma once
#include "platform/physics/Collider2D.h"

namespace ph {

/// A rectangle collider: `size` in the object's own units, around `offset`.
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f};

    void fields(Fields& f) override;
    [[nodiscard]] Shape shape() const override { return {Kind::Box, size}; }
};

}  // namespace ph
