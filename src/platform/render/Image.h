#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace ph {

/// An RGBA image, 8 bits a channel, rows from the top (as PNG files store them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes

    [[nodiscard]] bool empty() const noexcept { return width <= 0 || height <= 0; }
    /// The pixel at x from the left and y from the top.
    [[nodiscard]] glm::u8vec4 at(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// The pixel at screen coordinates: pixels from the bottom left, like the game's screen points.
    [[nodiscard]] glm::u8vec4 atScreen(int x, int yFromBottom) const { return at(x, height - 1 - yFromBottom); }
};

}  // namespace ph
