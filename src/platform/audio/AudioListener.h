#pragma once

namespace ph {

/// The listener: the master volume over everything the mixer plays (sources' output samples are
/// taken before it).
class AudioListener {
public:
    AudioListener() = delete;

    /// Master volume, 0 to 1 (1 at start).
    [[nodiscard]] static float volume();
    /// Sets the master volume (clamped to 0 to 1).
    static void setVolume(float v);
};

}  // namespace ph
