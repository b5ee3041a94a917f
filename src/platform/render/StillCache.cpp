#include "platform/render/StillCache.h"

#include "platform/render/Gl.h"

namespace ph {

StillCache::~StillCache() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void StillCache::drop() {
    valid_ = false;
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
    return false;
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

void StillCache::beginPicture() {
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    if (fboSize_ != size_) {
        // The same formats as the frame's own buffers, so copies are exact.
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        fboSize_ = size_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    pictureCount_ = 0;
    for (auto& [mesh, t] : tracks_) {
        t.inPicture = t.inPicture || t.restFrames >= kRestFrames;
        if (t.inPicture) ++pictureCount_;
    }
}

void StillCache::endPicture() { valid_ = true; }

void StillCache::copyTo(unsigned target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace ph
