#pragma once
// The text layers of a recipe: a word or an emoji rendered by the font library and stamped
// onto the canvas, scaled to the layer, with its shadow and outline.
#include <glm/vec2.hpp>

#include "platform/render/FontLibrary.h"
#include "platform/render/SpritePainting.h"

namespace ph::sprite {

/// Draws a text layer (a word, or an emoji in its own colours).
void drawText(Canvas2D& canvas, const RecipeLayer& l, glm::ivec2 size, FontLibrary& fonts);

}  // namespace ph::sprite
