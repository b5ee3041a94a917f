#pragma once
#include <glm/vec4.hpp>

namespace ph {

/// A colour with alpha, each channel from 0 to 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    [[nodiscard]] glm::vec4 vec() const noexcept { return {r, g, b, a}; }
    [[nodiscard]] bool operator==(const Color&) const = default;
};

}  // namespace ph
