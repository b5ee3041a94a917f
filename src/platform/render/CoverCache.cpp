#include "platform/render/CoverCache.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CanvasRenderer.h"

namespace ph {

void CoverCache::release() {
    picture_.release();
    valid_ = false;
}

void CoverCache::gather(const CanvasRenderer& canvas, CanvasLayer coverLayer, glm::ivec2 size) {
    draws_.clear();
    for (auto l = static_cast<size_t>(coverLayer); l <= static_cast<size_t>(CanvasLayer::Overlay); ++l) {
        const auto layer = static_cast<CanvasLayer>(l);
        const QuadList& list = canvas.layer(layer);
        const std::vector<uint32_t>& starts = canvas.drawStarts(layer);
        const uint32_t from = layer == coverLayer ? canvas.coverStart(layer, size) : 0;
        const auto total = static_cast<uint32_t>(list.vertices().size());
        for (size_t d = 0; d < starts.size(); ++d) {
            const uint32_t end = d + 1 < starts.size() ? starts[d + 1] : total;
            if (starts[d] < from || end <= starts[d]) continue;
            // A pixel of margin for the pixels the rasteriser rounds outwards.
            draws_.push_back({layer, starts[d], end, list.bounds(starts[d], end) + glm::vec4(-1.0f, -1.0f, 1.0f, 1.0f)});
        }
    }
    signatures_.resize(draws_.size(), 0);
    rest_.resize(draws_.size(), 0);
    for (size_t i = 0; i < draws_.size(); ++i) {
        const Draw& d = draws_[i];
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
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    gatherRects(size);
    glEnable(GL_SCISSOR_TEST);
    for (const glm::ivec4& r : rects_) drawWhere(canvas, size, r);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void CoverCache::drawPicture(CanvasRenderer& canvas, glm::ivec2 size) {
    picture_.bind(size);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The kept draws in their order, layer by layer; what changes is left out (drawn live).
    for (size_t start = 0; start < draws_.size();) {
        size_t end = start;
        list_.clear();
        for (; end < draws_.size() && draws_[end].layer == draws_[start].layer; ++end)
            if (kept(end)) list_.append(canvas.layer(draws_[end].layer), draws_[end].begin, draws_[end].end);
        canvas.drawList(size, list_);
        start = end;
    }
}

void CoverCache::gatherRects(glm::ivec2 size) {
    rects_.clear();
    const glm::vec2 top(size);
    for (size_t i = 0; i < draws_.size(); ++i) {
        if (kept(i)) continue;
        const glm::vec4 c = glm::clamp(draws_[i].box, glm::vec4(0.0f), glm::vec4(top, top));
        const glm::ivec4 r(static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                           static_cast<int>(std::ceil(c.z)), static_cast<int>(std::ceil(c.w)));
        if (r.z > r.x && r.w > r.y) rects_.push_back(r);
    }
    // Overlapping boxes become one, so no pixel is drawn twice over.
    auto meet = [](const glm::ivec4& a, const glm::ivec4& b) { return a.x < b.z && a.z > b.x && a.y < b.w && a.w > b.y; };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                if (!meet(rects_[i], rects_[j])) continue;
                const glm::ivec4 a = rects_[i], b = rects_[j];
                rects_[i] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
                rects_.erase(rects_.begin() + static_cast<long>(j));
                merged = true;
                break;
            }
    }
}

void CoverCache::drawWhere(CanvasRenderer& canvas, glm::ivec2 size, const glm::ivec4& rect) {
    glScissor(rect.x, rect.y, rect.z - rect.x, rect.w - rect.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const glm::vec4 box(rect);
    auto reaches = [&box](const glm::vec4& b) { return b.x < box.z && b.z > box.x && b.y < box.w && b.w > box.y; };
    for (size_t start = 0; start < draws_.size();) {
        size_t end = start;
        list_.clear();
        for (; end < draws_.size() && draws_[end].layer == draws_[start].layer; ++end)
            if (reaches(draws_[end].box)) list_.append(canvas.layer(draws_[end].layer), draws_[end].begin, draws_[end].end);
        canvas.drawList(size, list_);
        start = end;
    }
}

}  // namespace ph
