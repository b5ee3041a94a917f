#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/AudioClip.h"

namespace ph {

/// The rendered sound bank kept on disk between runs (`sounds-KEY.bin` in the game's cache
/// folder), so that a start does not render the bank again. The key is a hash of the sounds file's
/// text and of the running program (a new build renders anew). A later run maps the file instead
/// of rendering: a clip's samples are read from the disk the first time it plays, and sounds that
/// never play take no memory. A damaged or foreign file is ignored (and replaced).
class SoundCache {
public:
    /// A cache in `dir` (made when written); an empty dir keeps nothing.
    explicit SoundCache(std::string dir) : dir_(std::move(dir)) {}

    /// The game's cache folder: $XDG_CACHE_HOME/pethouse, else ~/.cache/pethouse (empty with neither).
    [[nodiscard]] static std::string defaultDir();
    /// The key of a sounds file's text as rendered by this program.
    [[nodiscard]] static uint64_t keyOf(const std::string& soundsText);
    /// The cache file for a key.
    [[nodiscard]] std::string pathFor(uint64_t key) const;

    /// The clips kept under `key`; false (and `out` unchanged) when there is no sound file for it
    /// or it is damaged.
    bool read(uint64_t key, std::map<std::string, AudioClipPtr>& out) const;
    /// Keeps the clips under `key` (written to a temporary file, then renamed) and removes the
    /// files of other keys. False with `error` when it cannot be written.
    bool write(uint64_t key, const std::map<std::string, AudioClipPtr>& clips, std::string& error) const;

private:
    std::string dir_;
};

}  // namespace ph
