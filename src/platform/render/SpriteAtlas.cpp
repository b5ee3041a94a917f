/*
 * Keeps sprite recipes by name and turns one into a picture when image() first needs it. A picture
 * is looked for in memory, then in the disk cache, and is rasterised and written to the cache only
 * when both miss. load() and add() fill the same table, and a later entry replaces an earlier one
 * of the same name along with its picture. For a SpriteWarmer the atlas hands out copies of
 * recipes and of the cache, so the warmer does not read the table itself.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/ContentReader.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameTimer.h"
#include "platform/core/Json.h"

namespace ph {

bool SpriteAtlas::load(const std::string& path, std::string& error) {
    // Set before the file is opened, so the name changes even when loading fails.
    fileName_ = std::filesystem::path(path).filename().string();
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Parses without exceptions: malformed JSON comes back as a discarded value, which the next
    // test catches.
    const Value j = Value::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        error = path + ": an atlas is {\"sprites\": {NAME: RECIPE, ...}}";
        return false;
    }
    ContentErrors errors;
    const ContentPlace file(fileName_);
    const ObjectReader atlas(ContentReader(j, file, errors), {"sprites", "pixelsPerUnit", "comment"});
    // The atlas value has to be settled before the entries are read, since each recipe is given
    // it. With 50 the entries get 50; with 0 or a text the earlier value stays (100 at the start)
    // and one error line is added.
    float pixelsPerUnit = pixelsPerUnit_;
    if (atlas.has("pixelsPerUnit")) {
        ContentErrors quiet;  // one message says what the key takes
        if (ObjectReader::anyKeys(ContentReader(j, file, quiet)).number("pixelsPerUnit", pixelsPerUnit) && pixelsPerUnit > 0.0f)
            pixelsPerUnit_ = pixelsPerUnit;
        else atlas.error("\"pixelsPerUnit\" is a number above 0");
    }
    // A recipe that cannot be read is skipped and the rest still load. The cache key comes from
    // the recipe's JSON text alone, so two names with equal recipes get the same key, and an
    // edited recipe is looked up under a new one.
    for (auto& [name, recipe] : j["sprites"].items())
        if (auto r = SpriteRecipe::read(ContentReader(recipe, file / name, errors), pixelsPerUnit_))
            entries_[name] = Entry{std::move(*r), nullptr, SpriteCache::keyOf(recipe.dump())};
    errors_.insert(errors_.end(), errors.lines().begin(), errors.lines().end());
    return true;
}

bool SpriteAtlas::add(const std::string& name, const Value& recipe, std::string& error) {
    auto r = SpriteRecipe::parse(recipe, pixelsPerUnit_, error);
    if (!r) return false;
    entries_[name] = Entry{std::move(*r), nullptr, SpriteCache::keyOf(recipe.dump())};
    return true;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> n;
    n.reserve(entries_.size());
    for (auto& [name, _] : entries_) n.push_back(name);
    // The hash map has no stable order; sorting gives callers, warmingJobs() among them, the same
    // order on each run.
    std::sort(n.begin(), n.end());
    return n;
}

const SpriteRecipe* SpriteAtlas::recipe(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.recipe;
}

glm::ivec2 SpriteAtlas::pixelSize(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? glm::ivec2(placeholder_.width, placeholder_.height) : it->second.recipe.size;
}

glm::vec2 SpriteAtlas::worldSize(const std::string& name) const {
    auto it = entries_.find(name);
    // The placeholder has no recipe, so the atlas-wide pixels per unit stands in for the entry's
    // own.
    if (it == entries_.end()) return glm::vec2(pixelSize(name)) / pixelsPerUnit_;
    return glm::vec2(it->second.recipe.size) / it->second.recipe.pixelsPerUnit;
}

bool SpriteAtlas::checkKnown(const std::string& name) {
    if (entries_.count(name)) return true;
    // The name is inserted before the engine is checked, so a name first met without an engine is
    // not logged later either.
    if (reported_.insert(name).second && Engine::exists())
        Engine::get().log().debug("unknown sprite \"" + name + "\": drawing the magenta placeholder");
    return false;
}

// The reference stays valid until forgetImage() drops the picture or load() or add() replaces the
// entry, so don't hold it across those calls.
const Image& SpriteAtlas::image(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        checkKnown(name);
        return placeholder_;
    }
    Entry& e = it->second;
    if (e.image) return *e.image;
    // The slow-frame events tell pictures read from the cache from those drawn in the frame.
    FrameTimer* timer = Engine::exists() ? &Engine::get().frameTimer() : nullptr;
    const double began = timer ? timer->now() : 0.0;
    if (auto kept = cache_.read(e.cacheKey, e.recipe.size.x, e.recipe.size.y)) {
        e.image = std::make_unique<Image>(std::move(*kept));
        if (timer) timer->note("sprite read", timer->now() - began);
    } else {
        // Claimed before the drawing starts, so that the warmer can leave this key out while the
        // picture is being made here.
        if (warmer_) warmer_->claim(e.cacheKey);  // not worth drawing twice
        e.image = std::make_unique<Image>(e.recipe.rasterize(fonts_));
        cache_.write(e.cacheKey, *e.image);
        if (timer) timer->note("sprite drawn", timer->now() - began);
    }
    return *e.image;
}

std::vector<SpriteWarmJob> SpriteAtlas::warmingJobs() const {
    std::vector<SpriteWarmJob> jobs;
    for (const std::string& name : names()) {
        const Entry& e = entries_.at(name);
        // Only pictures in memory are left out; one that is already in the disk cache is still
        // listed.
        if (!e.image) jobs.push_back(SpriteWarmJob{name, e.cacheKey, e.recipe});
    }
    return jobs;
}

SpriteCache SpriteAtlas::cacheForWarming() {
    cache_.sweepOlderFolders();
    return cache_;
}

void SpriteAtlas::forgetImage(const std::string& name) {
    // Only the picture goes: the recipe and key stay, so sizes can still be asked for and image()
    // can make it again.
    if (auto it = entries_.find(name); it != entries_.end()) it->second.image.reset();
}

}  // namespace ph
