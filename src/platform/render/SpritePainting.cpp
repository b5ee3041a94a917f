/*
 * Paints a recipe's layers in order onto a canvas of premultiplied floats, then rounds that to an
 * 8-bit image. For a shape, each pixel centre is turned into the layer's own axes, where a
 * distance field, negative inside, gives the coverage of shadow, outline and fill. All the
 * geometry has y pointing up; the canvas alone turns rows over, so the finished image starts at
 * the top.
 */
#include "platform/render/SpritePainting.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/render/SpriteText.h"

namespace ph {
namespace sprite {

// `a` and `b` must differ, or the division is by zero; drawShape sees to it by keeping blur at 1
// or more. Halfway between them t is 0.5 and the result 0.5.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Pixel premultiplied(const Color& c, float alpha) {
    const float a = c.a * alpha;
    return {c.r * a, c.g * a, c.b * a, a};
}

Image Canvas2D::toImage() const {
    Image img;
    img.width = w_;
    img.height = h_;
    img.pixels.resize(px_.size() * 4);
    // px_ is already stored top row first, so pixels are copied in order. Clamping keeps the
    // rounded value within a byte: 0.5 becomes 128, and anything above 1 becomes 255.
    for (size_t i = 0; i < px_.size(); ++i)
        for (int c = 0; c < 4; ++c)
            img.pixels[i * 4 + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::lround(std::clamp(px_[i][c], 0.0f, 1.0f) * 255.0f));
    return img;
}

namespace {

Color paintAt(const RecipePaint& paint, glm::vec2 q, glm::vec2 half) {
    float t = 0.0f;
    switch (paint.kind) {
        case RecipePaint::Kind::Solid: return paint.from;
        case RecipePaint::Kind::Vertical: t = q.y / (2.0f * half.y) + 0.5f; break;
        case RecipePaint::Kind::Horizontal: t = q.x / (2.0f * half.x) + 0.5f; break;
        case RecipePaint::Kind::Radial: t = glm::length(q / half); break;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    return Color{paint.from.r + (paint.to.r - paint.from.r) * t, paint.from.g + (paint.to.g - paint.from.g) * t,
                 paint.from.b + (paint.to.b - paint.from.b) * t, paint.from.a + (paint.to.a - paint.from.a) * t};
}

}  // namespace

// The rect is in fractions of the sprite, the inset in pixels on every side. On a width of 64, x
// 0.25, width 0.5 and inset 2 give a left edge at 18, a width of 28 and a centre at 32. The
// minimum of 1 pixel keeps half above zero, since paintAt divides by it.
LayerFrame frameOf(const RecipeLayer& l, glm::ivec2 size) {
    const float x = l.rect.x * static_cast<float>(size.x) + l.inset, y = l.rect.y * static_cast<float>(size.y) + l.inset;
    const float w = std::max(1.0f, l.rect.z * static_cast<float>(size.x) - 2.0f * l.inset);
    const float h = std::max(1.0f, l.rect.w * static_cast<float>(size.y) - 2.0f * l.inset);
    const float a = glm::radians(l.rotation);
    return {{x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, std::cos(a), std::sin(a)};
}

void drawShape(Canvas2D& canvas, const RecipeLayer& l, glm::ivec2 size) {
    const LayerFrame f = frameOf(l, size);
    const ShapeField field(l, f.half);
    const bool shadow = l.shadowColor.a > 0.0f;
    // Even a blur of 0 gets a soft edge one pixel to each side.
    const float blur = std::max(1.0f, l.shadowBlur);
    const float outline = std::max(0.0f, l.outlineWidth);
    // Only the pixels the shape or its shadow can reach: a circle around the layer's rect.
    const float reach = glm::length(f.half) + 2.0f;
    const float shadowReach = shadow ? glm::length(l.shadowOffset) + blur : 0.0f;
    const int x0 = std::max(0, static_cast<int>(f.centre.x - reach - shadowReach));
    // The end bounds are exclusive; the added 1 makes up for the cast dropping the fraction.
    const int x1 = std::min(canvas.width(), static_cast<int>(f.centre.x + reach + shadowReach) + 1);
    const int y0 = std::max(0, static_cast<int>(f.centre.y - reach - shadowReach));
    const int y1 = std::min(canvas.height(), static_cast<int>(f.centre.y + reach + shadowReach) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            Pixel& dst = canvas.at(x, y);
            if (shadow) {
                // Looking the shadow up at p minus the offset moves it by plus the offset, so a
                // positive y raises it.
                const float ds = field.at(f.local(p - l.shadowOffset));
                // Half strength on the shape's edge: with blur 4 it is 1 at distance -4, 0.5 at 0
                // and nothing from 4 outwards.
                const float a = 1.0f - smoothstep(-blur, blur, ds);
                if (a > 0.0f) over(dst, premultiplied(l.shadowColor, a * l.opacity));
            }
            const glm::vec2 q = f.local(p);
            const float d = field.at(q);
            // A ramp one pixel wide across the edge: distance -0.5 is fully covered, 0 is half,
            // 0.5 is empty.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Comes after the shadow, which must still show where the shape itself does not reach.
            if (cover <= 0.0f) continue;
            // The outline lies inside the shape's edge. With width 3, distance -1 has cover 1 and
            // innerCover 0, all outline; at -3 the two are even. Without an outline both covers
            // are equal and the ring vanishes.
            const float innerCover = outline > 0.0f ? std::clamp(0.5f - (d + outline), 0.0f, 1.0f) : cover;
            Color c = paintAt(l.fill, q, f.half);
            if (l.gloss > 0.0f) {
                // A soft shine across the upper part, strongest at the top.
                const glm::vec2 e = (q - glm::vec2(0.0f, f.half.y * 0.42f)) / (f.half * glm::vec2(0.72f, 0.42f));
                // The shine is full out to 0.55 of this ellipse's radius and gone at its rim. At
                // full gloss a colour goes 60% of the way to white, so 0.5 becomes 0.8; alpha is
                // kept.
                const float shine = (1.0f - smoothstep(0.55f, 1.0f, glm::length(e))) * std::clamp(l.gloss, 0.0f, 1.0f);
                c = Color{c.r + (1.0f - c.r) * shine * 0.6f, c.g + (1.0f - c.g) * shine * 0.6f,
                          c.b + (1.0f - c.b) * shine * 0.6f, c.a};
            }
            const Pixel fill = premultiplied(c, innerCover * l.opacity);
            const Pixel ring = premultiplied(l.outlineColor, (cover - innerCover) * l.opacity);
            // The outline band lies under the fill's soft edge: draw it, then the fill over it.
            over(dst, ring + fill * (1.0f - ring.w));
        }
}


}  // namespace sprite

Image SpriteRecipe::rasterize(FontLibrary& fonts) const {
    sprite::Canvas2D canvas(size.x, size.y);
    // List order is painting order: a later layer covers the earlier ones.
    for (const RecipeLayer& l : layers) {
        if (l.kind == RecipeLayer::Kind::Shape) sprite::drawShape(canvas, l, size);
        else sprite::drawText(canvas, l, size, fonts);
    }
    return canvas.toImage();
}

Image SpriteRecipe::placeholder() {
    Image img;
    img.width = img.height = 64;
    img.pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Squares of 8 pixels: (8, 0) sums to 1 and is dark, (8, 8) sums to 2 and is light.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
            p[0] = light ? 255 : 140;
            p[1] = 0;
            p[2] = light ? 255 : 140;
            p[3] = 255;
        }
    return img;
}

}  // namespace ph
