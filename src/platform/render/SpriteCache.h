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
    /// Keeps a picture under `key` (true when it is on disk); the first write also removes the
    /// folders of other stamps. Safe on several threads at once, each with its own copy of the
    /// cache, once the folders are swept (a picture is written whole under a name of its own
    /// thread's, then renamed).
    bool write(uint64_t key, const Image& image);
    /// Removes the folders of other stamps now, unless done already (before a copy of the cache
    /// writes on another thread, so that only one ever sweeps).
    void sweepOlderFolders();

private:
    [[nodiscard]] std::string pathFor(uint64_t key) const;
    std::string dir_, folder_;
    bool swept_ = false;
};

}  // namespace ph
