#include "platform/anim/ClipTrack.h"

#include <glm/common.hpp>

namespace ph {

const char* propertyName(TrackProperty p) noexcept {
    switch (p) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Active: return "active";
    }
    return "?";
}

void ClipTrack::prepare() {
    slopes_.assign(values.size(), glm::vec3(0.0f));
    if (interpolation != Interpolation::Smooth) return;
    // Inner keys take the slope between their neighbours; the end keys are flat, so a clip
    // eases out of its first pose and into its last one.
    for (size_t i = 1; i + 1 < values.size(); ++i)
        slopes_[i] = (values[i + 1] - values[i - 1]) / (times[i + 1] - times[i - 1]);
}

bool ClipTrack::ready() const noexcept {
    if (times.empty()) return false;
    if (property == TrackProperty::Active) return switches.size() == times.size();
    return values.size() == times.size() && slopes_.size() == values.size();
}

uint32_t ClipTrack::keyAt(float time, uint32_t& cursor) const {
    const uint32_t n = static_cast<uint32_t>(times.size());
    uint32_t i = cursor < n ? cursor : 0;
    if (times[i] > time) i = 0;  // the clip started again or wrapped round
    while (i + 1 < n && times[i + 1] <= time) ++i;
    cursor = i;
    return i;
}

glm::vec3 ClipTrack::sampleVector(float time, uint32_t& cursor) const {
    const uint32_t i = keyAt(time, cursor);
    if (i + 1 >= values.size() || time <= times[i]) return values[i];  // on a key, or outside the keys
    const float t0 = times[i];
    const float h = times[i + 1] - t0;
    const float s = (time - t0) / h;
    if (interpolation == Interpolation::Linear) return glm::mix(values[i], values[i + 1], s);
    // Cubic Hermite segment through both keys with the slopes computed in prepare().
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * values[i] + (h10 * h) * slopes_[i] + h01 * values[i + 1] + (h11 * h) * slopes_[i + 1];
}

bool ClipTrack::sampleSwitch(float time, uint32_t& cursor) const { return switches[keyAt(time, cursor)] != 0; }

}  // namespace ph
