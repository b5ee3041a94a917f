#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace ph {

/// What a clip track drives on its object.
enum class TrackProperty : uint8_t { Position, Rotation, Scale, Active };
/// How a vector track moves between its keys.
enum class Interpolation : uint8_t { Linear, Smooth };

/// The keys of one property of one object under the animated object, addressed by a path
/// relative to it ("Body/Arm R"). Key times are seconds at speed 1 and strictly increase.
/// Rotation values are Euler angles in degrees, interpolated angle by angle (so 0 to 360 is a
/// full turn). Outside its keys a track holds its first or last value.
struct ClipTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;        ///< seconds at speed 1, increasing
    std::vector<glm::vec3> values;   ///< position, rotation or scale tracks: one value a key
    std::vector<uint8_t> switches;   ///< active tracks: 1 shown, 0 hidden, one a key

    /// Computes the slopes of a smooth track; call once its keys are in.
    void prepare();
    /// Index of the last key at or before `time` (0 before the first key). `cursor` remembers
    /// the previous answer so that playing forward costs no search.
    [[nodiscard]] uint32_t keyAt(float time, uint32_t& cursor) const;
    /// The value of a position, rotation or scale track at `time` seconds.
    [[nodiscard]] glm::vec3 sampleVector(float time, uint32_t& cursor) const;
    /// The value of an active track at `time`: the last key at or before it.
    [[nodiscard]] bool sampleSwitch(float time, uint32_t& cursor) const;
    [[nodiscard]] size_t keyCount() const noexcept { return times.size(); }
    /// True when the track has keys, one value for each, and prepare() has seen them.
    [[nodiscard]] bool ready() const noexcept;

private:
    std::vector<glm::vec3> slopes_;  // smooth tracks: units per second at each key
};

/// The content name of a property ("position", "rotation", "scale", "active").
[[nodiscard]] const char* propertyName(TrackProperty p) noexcept;

}  // namespace ph
