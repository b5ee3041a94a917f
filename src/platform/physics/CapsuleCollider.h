#pragma once
#include "platform/physics/Collider.h"

namespace ph {

/// A capsule collider along one of the object's axes; `height` includes both rounded ends.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  ///< axis of the capsule: 0 x, 1 y, 2 z

    void fields(Fields& f) override;
    [[nodiscard]] Shape shape() const override {
        return {Kind::Capsule, {radius, height, static_cast<float>(direction)}};
    }
};

}  // namespace ph
