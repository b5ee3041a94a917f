#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ClipTrack.h"
#include "platform/core/Value.h"

namespace ph {

/// What a clip does at its end: stop there (once) or start again (loop).
enum class WrapMode : uint8_t { Once, Loop };

/// A keyframed motion of the objects under an animated object: a name, a length in seconds at
/// speed 1, a wrap mode and tracks. Clips are immutable once parsed and shared by every player
/// that uses them (see docs/animation.md for the file format).
class Clip {
public:
    std::string name;
    float length = 0.0f;  ///< seconds at speed 1, above 0
    WrapMode wrap = WrapMode::Once;
    std::vector<ClipTrack> tracks;

    /// Parses a clip object. `fallbackName` names a clip that has no "name" (a file's name).
    /// Returns nullptr with `error` set (one line, saying where in the clip) when it is bad.
    [[nodiscard]] static std::shared_ptr<Clip> fromJson(const Value& j, const std::string& fallbackName,
                                                        std::string& error);
    /// The clip as content (what fromJson reads back to an equal clip).
    [[nodiscard]] Value toJson() const;
};

}  // namespace ph
