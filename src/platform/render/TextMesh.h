#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace ph {

/// Text drawn flat in the world (a sign, the TV's letters), facing -z like a sprite, unlit.
/// Content fields: "text", "color", "characterSize", "alignX", "alignY", "bold",
/// "outlineColor", "sortingOrder".
class TextMesh : public Renderer {
public:
    std::string text;             ///< UTF-8; '\n' breaks lines
    Color color;
    float characterSize = 0.5f;   ///< height of one line, world units (before the object's scale)
    int alignX = 0;               ///< -1: the object is at the text's left edge; 0 centre; 1 right
    int alignY = 0;               ///< -1: the object is at the bottom; 0 centre; 1 top
    bool bold = true;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  ///< alpha 0: no outline

    void fields(Fields& f) override;
    [[nodiscard]] RendererKind kind() const noexcept override { return RendererKind::Text; }
    [[nodiscard]] bool blended() const override { return true; }

    /// Sets the text (the same as writing `text`).
    void setText(std::string t) { text = std::move(t); }
};

}  // namespace ph
