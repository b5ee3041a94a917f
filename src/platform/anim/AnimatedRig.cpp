/*
 * Binds clip tracks to game objects and writes sampled values, or the objects' rest values, into
 * their transforms and active flags. add resolves each track's path to a channel, one per object
 * and property and shared by the slots, which holds the value found when it was first bound.
 * sample walks one slot's bound tracks, while restExcept walks the channels and skips those the
 * slot drives. Slot and channel numbers are vector indices, valid until clear.
 */
#include "platform/anim/AnimatedRig.h"

#include "platform/core/Assert.h"

namespace ph {

// Searches before it creates, so two clips that move the same object's position get one channel,
// and its rest value stays the one read at the first binding.
uint32_t AnimatedRig::channelFor(GameObject& target, TrackProperty property) {
    for (uint32_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].property == property && channels_[i].target.get() == &target) return i;
    Channel c;
    c.target = Handle<GameObject>(&target);
    c.property = property;
    const Transform& t = target.transform();
    switch (property) {
        case TrackProperty::Position: c.rest = t.localPosition(); break;
        case TrackProperty::Rotation: c.rest = t.localEulerAngles(); break;
        case TrackProperty::Scale: c.rest = t.localScale(); break;
        case TrackProperty::Active: c.restActive = target.activeSelf(); break;
    }
    channels_.push_back(c);
    return static_cast<uint32_t>(channels_.size() - 1);
}

size_t AnimatedRig::add(GameObject& root, std::shared_ptr<const Clip> clip) {
    Slot slot;
    for (const ClipTrack& track : clip->tracks) {
        PH_ASSERT(track.ready(), "a clip track needs keys, a value for each, and prepare() once they are in");
        GameObject* target = root.find(track.path);
        if (!target) continue;
        // The pointer reaches into the clip's own track list, which the slot's shared clip keeps
        // alive. The cursor lives here because the clip is const and shared.
        slot.tracks.push_back({&track, channelFor(*target, track.property), 0});
    }
    // Sized only now, since the loop above may have added channels. With 5 channels here, a later
    // clip's channel 5 lies past this list, and restExcept counts it as not driven.
    slot.drives.assign(channels_.size(), 0);
    for (const BoundTrack& b : slot.tracks) slot.drives[b.channel] = 1;
    slot.clip = std::move(clip);
    slots_.push_back(std::move(slot));
    return slots_.size() - 1;
}

void AnimatedRig::sample(size_t slotIndex, float time) {
    Slot& slot = slots_[slotIndex];
    for (BoundTrack& b : slot.tracks) {
        GameObject* obj = channels_[b.channel].target.get();
        if (!obj) continue;  // destroyed by the game since it was bound
        const ClipTrack& track = *b.track;
        switch (track.property) {
            case TrackProperty::Position: obj->transform().setLocalPosition(track.sampleVector(time, b.cursor)); break;
            case TrackProperty::Rotation: obj->transform().setLocalEulerAngles(track.sampleVector(time, b.cursor)); break;
            case TrackProperty::Scale: obj->transform().setLocalScale(track.sampleVector(time, b.cursor)); break;
            case TrackProperty::Active: obj->setActive(track.sampleSwitch(time, b.cursor)); break;
        }
    }
}

void AnimatedRig::applyRest(Channel& c) {
    GameObject* obj = c.target.get();
    if (!obj) return;
    switch (c.property) {
        case TrackProperty::Position: obj->transform().setLocalPosition(c.rest); break;
        case TrackProperty::Rotation: obj->transform().setLocalEulerAngles(c.rest); break;
        case TrackProperty::Scale: obj->transform().setLocalScale(c.rest); break;
        case TrackProperty::Active: obj->setActive(c.restActive); break;
    }
}

void AnimatedRig::restExcept(size_t slotIndex) {
    const std::vector<uint8_t>* drives = slotIndex < slots_.size() ? &slots_[slotIndex].drives : nullptr;
    for (size_t i = 0; i < channels_.size(); ++i) {
        const bool driven = drives && i < drives->size() && (*drives)[i];
        if (!driven) applyRest(channels_[i]);
    }
}

void AnimatedRig::clear() noexcept {
    channels_.clear();
    slots_.clear();
}

std::string AnimatedRig::missingPath(const GameObject& root, const Clip& clip) {
    for (const ClipTrack& track : clip.tracks)
        if (!root.find(track.path)) return track.path;
    return {};
}

}  // namespace ph
