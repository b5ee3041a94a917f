#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/FontLibrary.h"
#include "platform/render/Texture.h"

namespace ph {

/// How a run of text is drawn into a texture.
struct TextStyle {
    int lineHeight = 32;      ///< pixels between lines
    int wrapWidth = 0;        ///< break lines at this many pixels; 0 only at '\n'
    int align = 0;            ///< lines within the block: -1 left, 0 centre, 1 right
    bool bold = true;
    uint32_t fill = 0xffffffffu;     ///< RGBA8 of the letters (white to tint with a vertex colour)
    uint32_t outline = 0;            ///< RGBA8 of an outline; 0 for none
};

/// Text rendered by SDL2_ttf into textures, one per distinct text and style, kept while used.
/// Looking a text up allocates nothing when it is cached. Needs a current context.
class TextCache {
public:
    struct Entry {
        std::string text;
        TextStyle style;
        Texture texture;
        glm::ivec2 size{0};  ///< pixels
        uint64_t lastUsed = 0;
    };

    explicit TextCache(FontLibrary& fonts) : fonts_(fonts) {}

    /// The texture of a text (rendered on first use), or nullptr for empty text or no font.
    const Entry* get(const std::string& text, const TextStyle& style, uint64_t frame);
    /// Drops the textures not used for `idleFrames` frames.
    void evict(uint64_t frame, uint64_t idleFrames = 120);
    [[nodiscard]] size_t size() const noexcept { return count_; }

private:
    std::unique_ptr<Entry> render(const std::string& text, const TextStyle& style);
    FontLibrary& fonts_;
    std::unordered_map<uint64_t, std::vector<std::unique_ptr<Entry>>> entries_;
    size_t count_ = 0;
};

}  // namespace ph
