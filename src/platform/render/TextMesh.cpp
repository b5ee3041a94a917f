/*
 * Hands a text's content fields to the visitor after those of its Renderer base, each under its
 * key.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Fields.h"

namespace ph {

void TextMesh::fields(Fields& f) {
    Renderer::fields(f);
    f("text", text)("color", color)("characterSize", characterSize)("alignX", alignX)("alignY", alignY);
    f("bold", bold)("outlineColor", outlineColor);
}

}  // namespace ph
