/*
 * Follows each draw from the cover upwards by its signature, keeps the steady ones in an offscreen
 * picture and redraws only around the others. A frame goes through gather, which updates the rest
 * counts, then a key over the kept draws, which decides whether the picture is rebuilt, then the
 * copy and the live boxes. gather has to run first, as the later steps index its arrays.
 */
#include "platform/render/CoverCache.h"

#include "platform/render/Gl.h"

namespace ph {

void CoverCache::release() {
    picture_.release();
    valid_ = false;
}

void CoverCache::gather(const CanvasRenderer& canvas, CanvasLayer coverLayer, glm::ivec2 size) {
    draws_.clear();
    for (auto l = static_cast<size_t>(coverLayer); l <= static_cast<size_t>(CanvasLayer::Overlay); ++l) {
        const auto layer = static_cast<CanvasLayer>(l);
        canvas.appendRuns(layer, layer == coverLayer ? canvas.coverStart(layer, size) : 0, draws_);
    }
    signatures_.resize(draws_.size(), 0);
    rest_.resize(draws_.size(), 0);
    for (size_t i = 0; i < draws_.size(); ++i) {
        const CanvasRenderer::Run& d = draws_[i];
        // The layer is mixed into the top bits so that equal vertices in another layer count as a
        // change. A changed draw restarts at 0, so it is kept from its eleventh steady frame: one
        // to set the signature, ten to match it.
        const uint64_t signature = canvas.layer(d.layer).signature(d.begin, d.end) ^ (static_cast<uint64_t>(d.layer) << 60);
        if (signature == signatures_[i]) {
            ++rest_[i];
        } else {
            signatures_[i] = signature;
            rest_[i] = 0;
        }
    }
}

bool CoverCache::draw(CanvasRenderer& canvas, CanvasLayer coverLayer, unsigned target, glm::ivec2 size) {
    gather(canvas, coverLayer, size);
    uint64_t key = 1469598103934665603ull;
    bool any = false;
    for (size_t i = 0; i < draws_.size(); ++i) {
        if (!kept(i)) continue;
        key = (key ^ signatures_[i]) * 1099511628211ull;
        // The index goes in too, so a kept draw that moves to another place in the order also
        // changes the key.
        key = (key ^ i) * 1099511628211ull;
        any = true;
    }
    if (!any) {
        valid_ = false;
        return false;
    }
    redrawn_ = !valid_ || key != key_ || size != picture_.size();
    if (redrawn_) {
        drawPicture(canvas, size);
        key_ = key;
        valid_ = true;
    }
    picture_.copyTo(target);
    glViewport(0, 0, size.x, size.y);
    // glClear leaves depth untouched while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    gatherRects(size);
    // Inside the boxes of what changes the frame is cleared and drawn again, every draw that
    // reaches the box in its order.
    rects_.drawEach([&](const glm::ivec4& rect) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        canvas.drawRuns(size, draws_, [&](size_t i) { return PixelBoxes::reaches(draws_[i].box, rect); });
    });
    return true;
}

void CoverCache::drawPicture(CanvasRenderer& canvas, glm::ivec2 size) {
    picture_.bind(size);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The kept draws in their order, layer by layer; what changes is left out (drawn live).
    canvas.drawRuns(size, draws_, [this](size_t i) { return kept(i); });
}

void CoverCache::gatherRects(glm::ivec2 size) {
    rects_.clear();
    for (size_t i = 0; i < draws_.size(); ++i)
        if (!kept(i)) rects_.add(draws_[i].box, size);
    rects_.join();
}

}  // namespace ph
