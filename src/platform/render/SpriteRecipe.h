#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Value.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"

namespace ph {

class ContentReader;

/// A fill: one colour, or a gradient between two (see docs/atlas-format.md).
struct RecipePaint {
    enum class Kind { Solid, Vertical, Horizontal, Radial };
    Kind kind = Kind::Solid;
    Color from;  ///< solid colour; bottom, left or centre of a gradient
    Color to;    ///< top, right or edge of a gradient
};

/// One layer of a recipe: a shape, or a piece of text (a word, or an emoji as an icon).
struct RecipeLayer {
    enum class Kind { Shape, Text };
    Kind kind = Kind::Shape;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  ///< x, y (from the bottom), w, h: fractions of the sprite
    float inset = 0.0f;                     ///< pixels off every side of rect
    float rotation = 0.0f;                  ///< degrees, counter-clockwise
    float opacity = 1.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -4.0f};    ///< pixels
    float shadowBlur = 4.0f;                ///< pixels
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;              ///< pixels

    // Shapes.
    std::string shape;       ///< circle, ellipse, rect, rounded-rect, pill, star, ring, heart, polygon, triangle, drop
    RecipePaint fill;
    float radius = 0.25f;    ///< rounded-rect corners: fraction of the shorter side
    int points = 5;          ///< star
    float inner = 0.5f;      ///< star: inner radius over outer radius
    float roundness = 0.0f;  ///< star, polygon, triangle: corner rounding in pixels
    float thickness = 0.3f;  ///< ring: fraction of the radius
    int sides = 6;           ///< polygon
    float gloss = 0.0f;      ///< 0 to 1: a soft highlight on the upper part

    // Text.
    std::string text;        ///< UTF-8
    FontFace font = FontFace::SansBold;
    Color color;             ///< words (emoji keep their own colours)
    float height = 0.6f;     ///< line height, fraction of the layer's rect height
    glm::vec2 offset{0.0f};  ///< fractions of the layer's rect
};

/// How one sprite atlas entry is drawn: its size and layers, rasterised once on the CPU into a
/// premultiplied RGBA image. The format is documented in docs/atlas-format.md.
class SpriteRecipe {
public:
    glm::ivec2 size{128, 128};   ///< pixels
    float pixelsPerUnit = 100.0f;  ///< pixels per world unit when drawn in the world
    glm::vec4 border{0.0f};      ///< left, bottom, right, top pixels kept unstretched (nine-slice)
    std::vector<RecipeLayer> layers;

    /// Reads an entry; nullopt, with every problem recorded at the entry's place, when it is bad.
    static std::optional<SpriteRecipe> read(const ContentReader& entry, float defaultPixelsPerUnit);
    /// Reads an entry; nullopt with its first problem in `error` (one line naming the bad key).
    static std::optional<SpriteRecipe> parse(const Value& entry, float defaultPixelsPerUnit, std::string& error);
    /// Reads a colour: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] from 0 to 1.
    static bool parseColor(const Value& v, Color& out);
    /// Draws the recipe (premultiplied alpha, rows from the top).
    [[nodiscard]] Image rasterize(FontLibrary& fonts) const;
    /// The picture drawn for a sprite name the atlas lacks: a magenta checkerboard.
    [[nodiscard]] static Image placeholder();
};

}  // namespace ph
