#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace ph {

/// Where an object is in the world, composed down its parent chain (scale without skew).
/// The physics worlds compare these exactly to notice objects moved by code or animation.
struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    [[nodiscard]] bool operator==(const WorldPose& o) const noexcept {
        return position == o.position && rotation == o.rotation && scale == o.scale;
    }
    [[nodiscard]] bool operator!=(const WorldPose& o) const noexcept { return !(*this == o); }

    /// A point given in the object's own axes and scale, in the world.
    [[nodiscard]] glm::vec3 apply(const glm::vec3& local) const { return position + rotation * (scale * local); }

    /// The pose of a transform: one walk up its parents.
    [[nodiscard]] static WorldPose of(const Transform& t) {
        const GameObject* parent = t.gameObject().parent();
        if (!parent) return {t.localPosition(), t.localRotation(), t.localScale()};
        const WorldPose p = of(parent->transform());
        return {p.apply(t.localPosition()), p.rotation * t.localRotation(), p.scale * t.localScale()};
    }
};

}  // namespace ph
