#pragma once
#include "platform/physics/Collider.h"

namespace ph {

/// A box collider: `size` in the object's own units, around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    void fields(Fields& f) override;
    [[nodiscard]] Shape shape() const override { return {Kind::Box, size}; }
};

}  // namespace ph
