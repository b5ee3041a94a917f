#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Value.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRecipe.h"
#include "platform/render/SpriteWarmer.h"

namespace ph {

/// The procedural sprite atlas (assets/atlas.json): sprite names and the recipes that draw them.
/// Pictures are rasterised on the CPU the first time they are asked for (or read from the disk
/// cache, which a SpriteWarmer may fill in the background), then kept. Works without a window;
/// the renderer uploads the pictures as textures.
class SpriteAtlas {
public:
    explicit SpriteAtlas(FontLibrary& fonts) : fonts_(fonts) {}
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Reads an atlas file. False when it cannot be read or is not an atlas; a bad entry is an
    /// error line in errors() (naming the entry) and is left out.
    bool load(const std::string& path, std::string& error);
    /// Adds or replaces one entry from its recipe (tests, tools). False with `error` when bad.
    bool add(const std::string& name, const Value& recipe, std::string& error);

    [[nodiscard]] bool has(const std::string& name) const { return entries_.count(name) != 0; }
    [[nodiscard]] std::vector<std::string> names() const;
    /// Problems found while loading, one line each ("atlas.json: play-btn: ...").
    [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_; }
    [[nodiscard]] const std::string& fileName() const noexcept { return fileName_; }

    /// The recipe of an entry, or nullptr.
    [[nodiscard]] const SpriteRecipe* recipe(const std::string& name) const;
    /// Pixel size of an entry (the placeholder's for unknown names).
    [[nodiscard]] glm::ivec2 pixelSize(const std::string& name) const;
    /// Size in world units at scale 1: pixels over the entry's pixels per unit.
    [[nodiscard]] glm::vec2 worldSize(const std::string& name) const;
    /// The entry's picture (premultiplied RGBA, rows from the top). An unknown name gives the
    /// magenta placeholder and writes one log line the first time that name is asked for.
    const Image& image(const std::string& name);
    /// Lets go of an entry's picture (the renderer keeps its own copy as a texture); the next
    /// image() reads or draws it again.
    void forgetImage(const std::string& name);
    /// Keeps pictures on disk between runs (the default keeps none).
    void setCache(SpriteCache cache) { cache_ = std::move(cache); }
    /// The entries whose pictures are not in memory, copied for a SpriteWarmer, in atlas order.
    [[nodiscard]] std::vector<SpriteWarmJob> warmingJobs() const;
    /// A copy of the disk cache for a SpriteWarmer, the folders of other stamps swept first (so
    /// that the warmer's writes never sweep while the main thread writes).
    [[nodiscard]] SpriteCache cacheForWarming();
    /// The warmer filling the cache (or nullptr): image() claims what it draws itself.
    void setWarmer(SpriteWarmer* warmer) noexcept { warmer_ = warmer; }
    /// Writes the one log line for an unknown name (once per name); true when the name is known.
    bool checkKnown(const std::string& name);

    /// The running engine's atlas (set by the render service), or nullptr.
    [[nodiscard]] static SpriteAtlas* current() noexcept { return current_; }
    static void setCurrent(SpriteAtlas* a) noexcept { current_ = a; }

private:
    struct Entry {
        SpriteRecipe recipe;
        std::unique_ptr<Image> image;
        uint64_t cacheKey = 0;  ///< of the recipe's text, for the cache on disk
    };
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> reported_;
    std::vector<std::string> errors_;
    std::string fileName_ = "atlas.json";
    float pixelsPerUnit_ = 100.0f;
    Image placeholder_ = SpriteRecipe::placeholder();
    SpriteCache cache_;
    SpriteWarmer* warmer_ = nullptr;
    static inline SpriteAtlas* current_ = nullptr;
};

}  // namespace ph
