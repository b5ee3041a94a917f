#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/anim/Clip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace ph {

/// The objects that a set of clips moves under one animated object, bound once, with the rest
/// pose each had when it was bound. Each clip added takes a slot; sampling a slot writes its
/// tracks without searching paths or allocating.
class AnimatedRig {
public:
    AnimatedRig() = default;
    AnimatedRig(const AnimatedRig&) = delete;
    AnimatedRig& operator=(const AnimatedRig&) = delete;
    AnimatedRig(AnimatedRig&&) = default;
    AnimatedRig& operator=(AnimatedRig&&) = default;

    /// Binds a clip's tracks to the objects under `root` and returns its slot. A track whose path
    /// finds nothing is left out (content loading reports such paths, see missingPath).
    size_t add(GameObject& root, std::shared_ptr<const Clip> clip);
    /// Poses the bound objects as the slot's clip is at `time` seconds (already clamped or wrapped).
    void sample(size_t slot, float time);
    /// Returns every bound property that the slot's clip does not drive to its rest pose
    /// (a slot past the end returns them all).
    void restExcept(size_t slot);
    /// Unbinds everything.
    void clear() noexcept;
    [[nodiscard]] size_t slotCount() const noexcept { return slots_.size(); }
    [[nodiscard]] size_t channelCount() const noexcept { return channels_.size(); }

    /// The first track path of `clip` that names no object under `root` ("" when all do).
    [[nodiscard]] static std::string missingPath(const GameObject& root, const Clip& clip);

private:
    struct Channel {
        Handle<GameObject> target;
        TrackProperty property = TrackProperty::Position;
        glm::vec3 rest{0.0f};
        bool restActive = true;
    };
    struct BoundTrack {
        const ClipTrack* track = nullptr;
        uint32_t channel = 0;
        uint32_t cursor = 0;
    };
    struct Slot {
        std::shared_ptr<const Clip> clip;  // keeps the tracks alive
        std::vector<BoundTrack> tracks;
        std::vector<uint8_t> drives;  // per channel known when the slot was bound
    };
    uint32_t channelFor(GameObject& target, TrackProperty property);
    void applyRest(Channel& c);

    std::vector<Channel> channels_;
    std::vector<Slot> slots_;
};

}  // namespace ph
