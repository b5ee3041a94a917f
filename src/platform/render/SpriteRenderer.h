#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteName.h"

namespace ph {

/// Draws an atlas sprite in the world, centred on its object, facing -z (the camera), unlit.
/// Its size in world units is the atlas entry's pixels over its pixels-per-unit (or `size` when
/// set), times the object's scale. Content fields: "sprite", "color", "sortingOrder", "flipX",
/// "flipY", "size", "billboard".
class SpriteRenderer : public Renderer {
public:
    SpriteName sprite;           ///< atlas entry; empty draws nothing; unknown draws the magenta placeholder
    Color color;                 ///< tint and opacity
    bool flipX = false, flipY = false;
    glm::vec2 size{0.0f, 0.0f};  ///< world size at scale 1; 0 takes the atlas entry's own size
    /// Faces each camera upright, whatever the object's rotation (its world scale still sizes it):
    /// stars on a turning ring, not seen edge on.
    bool billboard = false;

    void fields(Fields& f) override;
    [[nodiscard]] RendererKind kind() const noexcept override { return RendererKind::Sprite; }
    [[nodiscard]] bool blended() const override { return true; }

    /// Width and height at scale 1, world units (0 when there is no sprite).
    [[nodiscard]] glm::vec2 spriteSize() const;
    /// Width and height as drawn: spriteSize() times the object's world scale, world units.
    [[nodiscard]] glm::vec2 renderedSize() const;
    [[nodiscard]] float renderedWidth() const { return renderedSize().x; }
    [[nodiscard]] float renderedHeight() const { return renderedSize().y; }
};

}  // namespace ph
