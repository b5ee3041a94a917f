#include "platform/render/StillCache.h"

#include "platform/render/Gl.h"

namespace ph {

namespace {

// A framebuffer with colour and depth in the frame's own formats, so copies are exact.
void makeBuffers(unsigned& fbo, unsigned& color, unsigned& depth, glm::ivec2 size) {
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void copyBuffers(unsigned from, unsigned to, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

void deleteBuffers(unsigned fbo, unsigned color, unsigned depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

}  // namespace

StillCache::~StillCache() {
    deleteBuffers(fbo_, color_, depth_);
    deleteBuffers(overlayFbo_, overlayColor_, overlayDepth_);
}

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
    if (fboSize_ != size_) {
        makeBuffers(fbo_, color_, depth_, size_);
        fboSize_ = size_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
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

void StillCache::copyTo(unsigned target) const { copyBuffers(fbo_, target, size_); }

void StillCache::beginOverlay() {
    if (overlaySize_ != size_) {
        makeBuffers(overlayFbo_, overlayColor_, overlayDepth_, size_);
        overlaySize_ = size_;
    }
    copyBuffers(fbo_, overlayFbo_, size_);
}

void StillCache::endOverlay(uint64_t signature) {
    overlayValid_ = true;
    overlaySignature_ = signature;
}

void StillCache::copyRectTo(unsigned target, glm::ivec4 box) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(box.x, box.y, box.z, box.w, box.x, box.y, box.z, box.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void StillCache::copyOverlayTo(unsigned target) const { copyBuffers(overlayFbo_, target, size_); }

void StillCache::copyOverlayRectsTo(unsigned target, const std::vector<glm::ivec4>& boxes) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, overlayFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    for (const glm::ivec4& b : boxes)
        glBlitFramebuffer(b.x, b.y, b.z, b.w, b.x, b.y, b.z, b.w, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace ph
