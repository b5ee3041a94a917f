#pragma once
// Painting a recipe on the CPU: premultiplied pixels, a canvas with rows from the bottom, the
// frame of a layer, and shape layers filled, outlined, shaded and glossed.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRecipe.h"

namespace ph::sprite {

using Pixel = glm::vec4;  // premultiplied RGBA, 0 to 1

/// Hermite step from 0 at `a` to 1 at `b`.
float smoothstep(float a, float b, float x);
/// `c` premultiplied, its alpha scaled by `alpha`.
Pixel premultiplied(const Color& c, float alpha = 1.0f);
/// Draws `src` over `dst`.
inline void over(Pixel& dst, const Pixel& src) { dst = src + dst * (1.0f - src.w); }

/// The picture being drawn: premultiplied pixels.
class Canvas2D {
public:
    Canvas2D(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), Pixel(0.0f)) {}
    [[nodiscard]] int width() const { return w_; }
    [[nodiscard]] int height() const { return h_; }
    /// Row `y` counted from the bottom.
    Pixel& at(int x, int y) { return px_[static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }
    /// 8-bit premultiplied RGBA, rows from the top.
    [[nodiscard]] Image toImage() const;

private:
    int w_, h_;
    std::vector<Pixel> px_;
};

/// Where a layer sits on the canvas: its centre, half-size and turn (pixels).
struct LayerFrame {
    glm::vec2 centre, half;
    float cosR, sinR;
    /// Into the layer's own axes (unrotated, centred).
    [[nodiscard]] glm::vec2 local(glm::vec2 p) const {
        const glm::vec2 d = p - centre;
        return {d.x * cosR + d.y * sinR, -d.x * sinR + d.y * cosR};
    }
};

/// The frame of layer `l` on a sprite of `size` pixels.
LayerFrame frameOf(const RecipeLayer& l, glm::ivec2 size);
/// Draws a shape layer: its shadow, outline band, fill and gloss.
void drawShape(Canvas2D& canvas, const RecipeLayer& l, glm::ivec2 size);

}  // namespace ph::sprite
