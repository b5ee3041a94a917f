#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Value.h"

namespace ph {

/// The game's sounds by name: the synthesis recipes of assets/sounds.json (docs/audio.md),
/// rendered to mono 44,100 Hz clips at start-up. Content names them in clip fields. Rendering is
/// exact, so the clips of one file are rendered once per process and shared by every engine
/// that loads the same file (tests start many).
class SoundBank {
public:
    /// Reads and renders a sounds file. False, with one line a problem ("FILE: sound NAME: ...:
    /// problem", every problem of each bad recipe), when the file or a recipe is bad; the bank is
    /// then unchanged.
    bool load(const std::string& path, std::string& error);
    /// Where rendered banks are kept between runs (SoundCache); empty (the default) keeps none.
    void setCacheDir(std::string dir) { cacheDir_ = std::move(dir); }
    /// The last load read its clips from the cache folder instead of rendering them.
    [[nodiscard]] bool loadedFromCache() const noexcept { return fromCache_; }
    /// Renders one recipe (the value of an entry of "sounds") and adds it under `name`; its
    /// "sound" references may name sounds already in the bank. False with its problems, one a line.
    bool addRecipe(const std::string& name, const Value& recipe, std::string& error);
    /// Adds (or replaces) a clip under its own name.
    void add(AudioClipPtr clip);

    /// The clip of that name, or nullptr.
    [[nodiscard]] AudioClipPtr clip(const std::string& name) const;
    [[nodiscard]] bool contains(const std::string& name) const { return clips_.count(name) != 0; }
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] size_t size() const noexcept { return clips_.size(); }
    /// Wall-clock seconds the last load spent rendering (0 when it reused a rendered file).
    [[nodiscard]] double renderSeconds() const noexcept { return renderSeconds_; }

    /// Renders every sound of a parsed sounds file, without any cache (benchmarks).
    [[nodiscard]] static bool render(const Value& file, const std::string& fileName,
                                     std::map<std::string, AudioClipPtr>& out, std::string& error);

private:
    std::map<std::string, AudioClipPtr> clips_;
    double renderSeconds_ = 0.0;
    std::string cacheDir_;
    bool fromCache_ = false;
};

}  // namespace ph
