#pragma once
// The distance fields of a recipe's shapes: pixels from the edge, negative inside, each shape
// centred on the origin of its layer.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/SpriteRecipe.h"

namespace ph::sprite {

enum class Shape { Circle, Ellipse, Rect, RoundedRect, Pill, Ring, Heart, Drop, Polygon };

/// A shape layer's distance function, with its polygon (if any) built once.
struct ShapeField {
    const RecipeLayer& layer;
    glm::vec2 half;
    Shape kind;
    std::vector<glm::vec2> poly;
    float polyRound = 0.0f;
    // Tear drop: a round bottom and a point on top.
    glm::vec2 dropCentre{0.0f};
    float dropRadius = 0.0f;

    /// The field of `layer` drawn in a box of half-size `half` (pixels).
    ShapeField(const RecipeLayer& layer, glm::vec2 half);
    /// Pixels from the shape's edge at `p` (negative inside), in the layer's own axes.
    [[nodiscard]] float at(glm::vec2 p) const;
};

}  // namespace ph::sprite
