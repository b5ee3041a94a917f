/*
 * Lists the component's content fields and derives its world size, first at scale 1, then under
 * the object's scale.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteAtlas.h"

namespace ph {

void SpriteRenderer::fields(Fields& f) {
    Renderer::fields(f);
    f("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY)("size", size)("billboard", billboard);
}

glm::vec2 SpriteRenderer::spriteSize() const {
    if (sprite.empty()) return {0.0f, 0.0f};
    // A size with just one positive side counts as unset.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (const SpriteAtlas* atlas = SpriteAtlas::current()) return atlas->worldSize(sprite.value);
    return {1.0f, 1.0f};
}

glm::vec2 SpriteRenderer::renderedSize() const {
    const glm::vec3 s = transform().lossyScale();
    const glm::vec2 base = spriteSize();
    // A negative scale still gives a positive size: 2 at -1.5 is 3.
    return {base.x * std::abs(s.x), base.y * std::abs(s.y)};
}

}  // namespace ph
