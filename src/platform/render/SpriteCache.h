#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace ph {

/// Sprite pictures kept on disk between runs, so that a start does not rasterise them again:
/// one file a sprite in `sprites-STAMP/` of the game's cache folder, named by a hash of the
/// sprite's recipe. STAMP identifies the program and the fonts that drew them (a new build or
/// new fonts draw anew, and the folders of older stamps are removed). A damaged file is ignored.
class SpriteCache {
public:
    /// No cache: nothing is read or written.
    SpriteCache() = default;
    /// A cache in `dir` (the game's cache folder; made when first written).
    explicit SpriteCache(const std::string& dir);

    [[nodiscard]] bool enabled() const noexcept { return !folder_.empty(); }
    /// The folder of this program's pictures.
    [[nodiscard]] const std::string& folder() const noexcept { return folder_; }
    /// The key of a recipe (its JSON text).
    [[nodiscard]] static uint64_t keyOf(const std::string& recipeText);

    /// The picture kept under `key`, if there is one of exactly this size.
    [[nodiscard]] std::optional<Image> read(uint64_t key, int width, int height) const;
    /// Keeps a picture under `key`; the first write also removes the folders of other stamps.
    void write(uint64_t key, const Image& image);

private:
    [[nodiscard]] std::string pathFor(uint64_t key) const;
    std::string dir_, folder_;
    bool swept_ = false;
};

}  // namespace ph
