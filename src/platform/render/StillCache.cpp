#include "platform/render/StillCache.h"

#include <algorithm>

#include "platform/render/Gl.h"

namespace ph {

bool StillCache::holds(int slot, const void* mesh) const {
    if (slot < 0) return false;
    const auto it = tracks_.find(mesh);
    return it != tracks_.end() && (it->second.slots >> slot & 1u) != 0;
}

void StillCache::dropAll() {
    for (Picture& p : pictures_) p.valid = p.overlayValid = false;
    shown_ = previous_ = building_ = -1;
    firstOfView_ = true;
}

void StillCache::beginFrame(glm::ivec2 size, const View& view, uint64_t frame) {
    lastFrame_ = frame_;
    frame_ = frame;
    work_ = {};
    if (size != size_ || view != view_) {
        size_ = size;
        view_ = view;
        viewRestFrames_ = 0;
        dropAll();
    } else {
        ++viewRestFrames_;
    }
}

void StillCache::note(const void* mesh, const Look& look) {
    Track& t = tracks_[mesh];
    // Frames in which the world was not drawn (under a full-screen cover) do not count: a mesh
    // unchanged since the last frame followed is still at rest, and its picture still right.
    if (t.seen == lastFrame_ && t.look == look) {
        ++t.restFrames;
    } else {
        t.restFrames = 0;
        t.look = look;
    }
    t.seen = frame_;
}

StillCache::Work StillCache::settle() {
    // A picture is right while every mesh in it is still there and unchanged.
    std::array<int, kSlots> unchanged{};
    uint8_t broken = 0;
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        Track& t = it->second;
        if (t.seen != frame_) {
            broken |= t.slots;
            it = tracks_.erase(it);
            continue;
        }
        if (t.restFrames == 0 && t.slots != 0) {
            broken |= t.slots;
            // Left a picture: it must rest longer before it goes into one again.
            t.restNeeded = std::min(2 * t.restNeeded, kLongestRest);
            t.slots = 0;
        }
        for (int s = 0; s < kSlots; ++s)
            if (t.slots >> s & 1u) ++unchanged[static_cast<size_t>(s)];
        ++it;
    }
    for (int s = 0; s < kSlots; ++s) {
        Picture& p = pictures_[static_cast<size_t>(s)];
        if ((broken >> s & 1u) || unchanged[static_cast<size_t>(s)] != p.members) p.valid = p.overlayValid = false;
    }
    auto usable = [this](int s) { return s >= 0 && pictures_[static_cast<size_t>(s)].valid; };
    if (!usable(building_)) building_ = -1;
    if (!usable(previous_)) previous_ = -1;
    int brokeNow = -1;  // the shown picture, when it broke this frame
    if (!usable(shown_)) {
        // The picture from before the meshes that moved joined, still right: shown again.
        brokeNow = shown_;
        shown_ = previous_;
        previous_ = -1;
    }
    if (firstOfView_ && shown_ < 0 && building_ < 0 && viewRestFrames_ >= kFirstRest &&
        std::any_of(tracks_.begin(), tracks_.end(), [this](const auto& e) { return roughMember(e.second); })) {
        // Drawn whole live until now: a rough picture of what rests stops that at once.
        startBuild(-1, true);
        work_.whole = work_.rough = true;
        return work_;
    }
    if (viewRestFrames_ < kRestFrames) return work_;
    if (building_ >= 0) {
        work_.band = bandsDone_;
        return work_;
    }
    if (shown_ < 0 && !firstOfView_) {
        // Nothing usable: a picture drawn whole now. A still view with nothing at rest yet keeps
        // its clear colour: what is kept over the picture (still sprites, buttons) needs one.
        // It differs from the one that just broke only where meshes left or joined, so it can
        // be made from it.
        startBuild(brokeNow);
        work_.whole = true;
        work_.from = brokeNow;
    } else if (shown_ < 0 || wantsMore()) {
        // The first picture of a view is built in bands too: the frames before it are drawn
        // live, and so are the ones meanwhile.
        startBuild();
        work_.band = 0;
    }
    return work_;
}

bool StillCache::roughMember(const Track& t) const {
    // What has never left a picture of this view joins after the first rest; the rest as ever.
    return t.restFrames >= (t.restNeeded == kRestFrames ? kFirstRest : t.restNeeded);
}

bool StillCache::wantsMore() const {
    if (shownRough()) return true;  // the smoothed picture to replace it
    return std::any_of(tracks_.begin(), tracks_.end(), [this](const auto& entry) {
        const Track& t = entry.second;
        return !(t.slots >> shown_ & 1u) && t.restFrames >= t.restNeeded;
    });
}

void StillCache::startBuild(int keep, bool rough) {
    int slot = 0;
    while (slot == shown_ || slot == previous_ || slot == keep) ++slot;
    building_ = slot;
    bandsDone_ = 0;
    Picture& p = pictures_[static_cast<size_t>(slot)];
    p.members = 0;
    p.valid = true;  // right until one of its meshes changes
    p.overlayValid = false;
    p.rough = rough;
    const auto bit = static_cast<uint8_t>(1u << slot);
    for (auto& [mesh, t] : tracks_) {
        t.slots = static_cast<uint8_t>(t.slots & ~bit);
        if (rough ? roughMember(t) : t.restFrames >= t.restNeeded) {
            t.slots |= bit;
            ++p.members;
        }
    }
}

bool StillCache::restedLongEnough(const void* mesh) const {
    const auto it = tracks_.find(mesh);
    return viewRestFrames_ >= kRestFrames && it != tracks_.end() && it->second.restFrames >= kRestFrames;
}

unsigned StillCache::pictureFramebuffer(int slot) const {
    return pictures_[static_cast<size_t>(slot)].target.framebuffer();
}

unsigned StillCache::buildFramebuffer() {
    OffscreenTarget& target = pictures_[static_cast<size_t>(building_)].target;
    target.bind(size_);
    return target.framebuffer();
}

void StillCache::workDone() {
    if (building_ < 0 || (!work_.whole && ++bandsDone_ <= kBands)) return;
    const bool rough = pictures_[static_cast<size_t>(building_)].rough;
    if (!rough) firstOfView_ = false;
    // A rough picture is no picture to go back to once a smoothed one is whole.
    auto dropRough = [this, rough](int& slot) {
        if (!rough && slot >= 0 && pictures_[static_cast<size_t>(slot)].rough) {
            pictures_[static_cast<size_t>(slot)].valid = pictures_[static_cast<size_t>(slot)].overlayValid = false;
            slot = -1;
        }
    };
    dropRough(shown_);
    dropRough(previous_);
    // The picture is whole: shown from now on. The one it grew from stays as the one to go
    // back to, unless there is an older one still right (which more meshes have joined since).
    if (previous_ < 0) previous_ = shown_;
    shown_ = building_;
    building_ = -1;
}

void StillCache::copyTo(unsigned target) const { pictures_[static_cast<size_t>(shown_)].target.copyTo(target); }

bool StillCache::overlayKept(uint64_t signature) const noexcept {
    if (shown_ < 0) return false;
    const Picture& p = pictures_[static_cast<size_t>(shown_)];
    return p.overlayValid && p.overlaySignature == signature;
}

void StillCache::beginOverlay(bool build) {
    Picture& p = pictures_[static_cast<size_t>(build ? building_ : shown_)];
    p.overlay.copyFrom(p.target.framebuffer(), size_);
    p.overlay.borrowDepth(p.target);
}

void StillCache::bindOverlay() const {
    glBindFramebuffer(GL_FRAMEBUFFER, pictures_[static_cast<size_t>(shown_)].overlay.framebuffer());
}

void StillCache::endOverlay(uint64_t signature, bool build) {
    Picture& p = pictures_[static_cast<size_t>(build ? building_ : shown_)];
    p.overlayValid = true;
    p.overlaySignature = signature;
    p.overlayStamp = ++stamps_;
}

bool StillCache::overlayPresent() const noexcept {
    return shown_ >= 0 && pictures_[static_cast<size_t>(shown_)].overlayValid;
}

void StillCache::beginOverlayBox(glm::ivec4 box) {
    Picture& p = pictures_[static_cast<size_t>(shown_)];
    OffscreenTarget::copy(p.target.framebuffer(), p.overlay.framebuffer(), box, false);
}

std::vector<std::pair<uint64_t, glm::vec4>>& StillCache::overlayParts(bool build) {
    return pictures_[static_cast<size_t>(build ? building_ : shown_)].overlayParts;
}

void StillCache::copyRectTo(unsigned target, glm::ivec4 box) const {
    OffscreenTarget::copy(pictures_[static_cast<size_t>(shown_)].target.framebuffer(), target, box, false);
}

void StillCache::copyOverlayTo(unsigned target) const { pictures_[static_cast<size_t>(shown_)].overlay.copyTo(target); }

void StillCache::copyOverlayRectsTo(unsigned target, const std::vector<glm::ivec4>& boxes) const {
    const unsigned overlay = pictures_[static_cast<size_t>(shown_)].overlay.framebuffer();
    for (const glm::ivec4& b : boxes) OffscreenTarget::copy(overlay, target, b, true);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

uint64_t StillCache::overlayStamp() const noexcept {
    return shown_ < 0 ? 0 : pictures_[static_cast<size_t>(shown_)].overlayStamp;
}

}  // namespace ph
