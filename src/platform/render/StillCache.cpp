#include "platform/render/StillCache.h"

namespace ph {

void StillCache::drop() {
    valid_ = false;
    overlayValid_ = false;
    pictureCount_ = 0;
    for (auto& [mesh, t] : tracks_) t.inPicture = false;
}

void StillCache::beginFrame(glm::ivec2 size, const View& view, uint64_t frame) {
    frame_ = frame;
    if (size != size_ || view != view_) {
        size_ = size;
        view_ = view;
        viewRestFrames_ = 0;
        drop();
    } else {
        ++viewRestFrames_;
    }
}

void StillCache::note(const void* mesh, const Look& look) {
    Track& t = tracks_[mesh];
    if (t.seen + 1 == frame_ && t.look == look) {
        ++t.restFrames;
    } else {
        t.restFrames = 0;
        t.look = look;
    }
    t.seen = frame_;
}

bool StillCache::settle() {
    int inPictureSeen = 0;
    bool changed = false;
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        Track& t = it->second;
        if (t.seen != frame_) {
            changed = changed || t.inPicture;
            it = tracks_.erase(it);
            continue;
        }
        if (t.inPicture) {
            if (t.restFrames == 0) changed = true;
            else ++inPictureSeen;
        }
        ++it;
    }
    if (valid_ && (changed || inPictureSeen != pictureCount_)) drop();
    if (viewRestFrames_ < kRestFrames) return false;
    // A new picture when meshes have come to rest that are not in it (or there is none).
    for (const auto& [mesh, t] : tracks_)
        if (!t.inPicture && t.restFrames >= kRestFrames) return true;
    // A still view with nothing at rest yet keeps its clear colour: what is kept over the
    // picture (still sprites, buttons) needs one under it.
    return !valid_;
}

bool StillCache::inPicture(const void* mesh) const {
    if (!valid_) return false;
    const auto it = tracks_.find(mesh);
    return it != tracks_.end() && it->second.inPicture;
}

bool StillCache::atRest(const void* mesh) const {
    const auto it = tracks_.find(mesh);
    return it != tracks_.end() && (it->second.inPicture || it->second.restFrames >= kRestFrames);
}

bool StillCache::settled(const void* mesh) const { return viewRestFrames_ >= kRestFrames && atRest(mesh); }

void StillCache::beginPicture() {
    picture_.bind(size_);
    pictureCount_ = 0;
    for (auto& [mesh, t] : tracks_) {
        t.inPicture = t.inPicture || t.restFrames >= kRestFrames;
        if (t.inPicture) ++pictureCount_;
    }
}

void StillCache::endPicture() {
    valid_ = true;
    overlayValid_ = false;
}

void StillCache::copyTo(unsigned target) const { picture_.copyTo(target); }

void StillCache::beginOverlay() {
    overlay_.copyFrom(picture_.framebuffer(), size_);
}

void StillCache::endOverlay(uint64_t signature) {
    overlayValid_ = true;
    overlaySignature_ = signature;
}

void StillCache::copyRectTo(unsigned target, glm::ivec4 box) const {
    OffscreenTarget::copy(picture_.framebuffer(), target, box, false);
}

void StillCache::copyOverlayTo(unsigned target) const { overlay_.copyTo(target); }

}  // namespace ph
