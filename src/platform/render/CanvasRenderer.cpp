/*
 * Turns sprite and text requests into textured quads and triangles, appended to one vertex list
 * per layer, and draws those lists with a pixel-space projection. drawSprite picks a radial fan,
 * nine slices or a single rectangle, and the slices go through the rectangle builder too. Beside
 * each list it records where the draws begin and which opaque sprites could hide what lies below;
 * appendRuns and the cover lookups read those records. They are offsets into the lists, so discard
 * empties lists and records together.
 */
#include "platform/render/CanvasRenderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/FontLibrary.h"
#include "platform/render/GpuResources.h"

namespace ph {
namespace {

glm::vec2 rotateAbout(glm::vec2 p, glm::vec2 c, float cosA, float sinA) {
    const glm::vec2 d = p - c;
    return c + glm::vec2(d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA);
}

}  // namespace

glm::vec2 CanvasRenderer::measureText(const std::string& text, float size) { return fonts_.measure(text, size); }

void CanvasRenderer::addRect(QuadList& list, glm::vec4 pos, glm::vec4 uv, const SpriteDraw& d, glm::u8vec4 color) {
    // pos and uv: x0, y0, x1, y1. Horizontal and vertical fills clip the piece, keeping its
    // texture coordinates in step.
    const ScreenRect& r = d.rect;
    const float fill = std::clamp(d.fillAmount, 0.0f, 1.0f);
    if (d.fill == FillMethod::Horizontal) {
        // The limit is measured on the whole sprite, not on this piece, so nine slices fill as
        // one. With x 0, w 100 and fill 0.5 the limit is 50: a piece from 20 to 80 ends at 50 and
        // keeps the first half of its texture span, (50 - 20) / (80 - 20).
        const float limit = r.x + r.w * fill;
        if (pos.x >= limit) return;
        if (pos.z > limit) {
            uv.z = uv.x + (uv.z - uv.x) * (limit - pos.x) / (pos.z - pos.x);
            pos.z = limit;
        }
    } else if (d.fill == FillMethod::Vertical) {
        const float limit = r.y + r.h * fill;
        if (pos.y >= limit) return;
        if (pos.w > limit) {
            uv.w = uv.y + (uv.w - uv.y) * (limit - pos.y) / (pos.w - pos.y);
            pos.w = limit;
        }
    }
    // Each piece turns about the centre of the whole sprite; turning about its own centre would
    // pull the slices apart. Clipping comes first, so the cut edge turns with the sprite.
    const glm::vec2 c = r.centre();
    const float a = glm::radians(d.rotation), ca = std::cos(a), sa = std::sin(a);
    glm::vec2 corners[4] = {{pos.x, pos.y}, {pos.z, pos.y}, {pos.z, pos.w}, {pos.x, pos.w}};
    glm::vec3 p[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 q = d.rotation != 0.0f ? rotateAbout(corners[i], c, ca, sa) : corners[i];
        p[i] = {q.x, q.y, 0.0f};
    }
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    list.quad(p, t, color);
}

void CanvasRenderer::addSliced(QuadList& list, const ScreenRect& r, glm::vec4 uvRect, glm::vec4 border,
                               glm::ivec2 pixels, const SpriteDraw& d, glm::u8vec4 color) {
    // Nine pieces: the corners keep their pixel size (shrunk together when the rect is smaller).
    const float shrink = std::min({1.0f, border.x + border.z > 0 ? r.w / (border.x + border.z) : 1.0f,
                                   border.y + border.w > 0 ? r.h / (border.y + border.w) : 1.0f});
    // With borders of 20 on both sides and a width of 30, shrink is 0.75: the corners take 15
    // each, both inner cuts fall at 15 and the middle column vanishes.
    const float xs[4] = {r.x, r.x + border.x * shrink, r.x + r.w - border.z * shrink, r.x + r.w};
    const float ys[4] = {r.y, r.y + border.y * shrink, r.y + r.h - border.w * shrink, r.y + r.h};
    // The texture cuts use the unshrunk borders, so a shrunken corner still shows its whole corner
    // image, only smaller.
    const float us[4] = {uvRect.x, border.x / static_cast<float>(pixels.x), 1.0f - border.z / static_cast<float>(pixels.x), uvRect.z};
    const float vs[4] = {uvRect.y, border.y / static_cast<float>(pixels.y), 1.0f - border.w / static_cast<float>(pixels.y), uvRect.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            addRect(list, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]}, d, color);
        }
}

void CanvasRenderer::addRadial(QuadList& list, const ScreenRect& r, const SpriteDraw& d, glm::u8vec4 color) {
    // A fan from the centre, clockwise from twelve o'clock, like a clock hand sweeping.
    const float fill = std::clamp(d.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    const glm::vec2 c = r.centre();
    const float a = glm::radians(d.rotation), ca = std::cos(a), sa = std::sin(a);
    auto edgePoint = [&](float angle) {
        // Where the ray from the centre at `angle` (clockwise from up) leaves the rect.
        const glm::vec2 dir{std::sin(angle), std::cos(angle)};
        // dir has length one, so these are the distances to the side edges and to the top or
        // bottom, and the nearer one is hit first. The huge value stands for a ray parallel to
        // those edges and avoids dividing by zero.
        const float tx = std::abs(dir.x) > 1e-6f ? (r.w * 0.5f) / std::abs(dir.x) : 1e9f;
        const float ty = std::abs(dir.y) > 1e-6f ? (r.h * 0.5f) / std::abs(dir.y) : 1e9f;
        return c + dir * std::min(tx, ty);
    };
    // Holds at most 33 steps plus 4 corners, 37 angles; raising kSteps past 43 would overrun it.
    float angles[48];
    int n = 0;
    const float end = fill * glm::two_pi<float>();
    const float cornerAngle = std::atan2(r.w, r.h);  // from up to the top-right corner
    // The rect's corners, clockwise. Without them a triangle spanning a corner would cut it off
    // with a straight chord.
    const float corners[4] = {cornerAngle, glm::pi<float>() - cornerAngle, glm::pi<float>() + cornerAngle,
                              glm::two_pi<float>() - cornerAngle};
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) angles[n++] = end * static_cast<float>(i) / kSteps;
    for (float k : corners)
        if (k < end) angles[n++] = k;
    // The corners were appended after the even steps, so the sort restores sweep order. For a
    // square filled to 0.25, end is pi/2 and the corner at pi/4 coincides with step 16; the
    // near-zero gap this leaves is skipped below.
    std::sort(angles, angles + n);
    auto toVertex = [&](glm::vec2 q, glm::vec3& p, glm::vec2& uv) {
        // Texture coordinates come from the point before rotation, so the image turns with the
        // rect. drawSprite has already turned away zero sizes, which would divide by zero here.
        uv = {(q.x - r.x) / r.w, (q.y - r.y) / r.h};
        const glm::vec2 s = d.rotation != 0.0f ? rotateAbout(q, c, ca, sa) : q;
        p = {s.x, s.y, 0.0f};
    };
    glm::vec3 pc, p0, p1;
    glm::vec2 uc, u0, u1;
    toVertex(c, pc, uc);
    for (int i = 0; i + 1 < n; ++i) {
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        toVertex(edgePoint(angles[i]), p0, u0);
        toVertex(edgePoint(angles[i + 1]), p1, u1);
        list.triangle(pc, uc, p0, u0, p1, u1, color);
    }
}

void CanvasRenderer::drawSprite(CanvasLayer layer, const SpriteDraw& d) {
    if (!gpu_ || d.rect.w <= 0.0f || d.rect.h <= 0.0f || d.color.a <= 0.0f || d.sprite.empty()) return;
    const auto& tex = gpu_->sprite(d.sprite);
    QuadList& list = layers_[static_cast<size_t>(layer)];
    ++counts_[static_cast<size_t>(layer)];
    // Taken before any vertex is added. A fill of zero adds none, so the next draw records the
    // same start and appendRuns sees an empty draw.
    drawStarts_[static_cast<size_t>(layer)].push_back(static_cast<uint32_t>(list.vertices().size()));
    list.setTexture(tex.texture);
    const glm::u8vec4 color = QuadList::pack(d.color.vec());
    // A cover has to hide every pixel of its rect: opaque texture, full alpha, upright and
    // completely filled. Whether it spans the frame is decided later in lastCover, where the frame
    // size is known.
    if (tex.opaque && d.color.a >= 1.0f && d.rotation == 0.0f && (d.fill == FillMethod::None || d.fillAmount >= 1.0f))
        covers_[static_cast<size_t>(layer)].push_back({d.rect, static_cast<uint32_t>(list.vertices().size())});
    if (d.fill == FillMethod::Radial360) return addRadial(list, d.rect, d, color);
    const glm::vec4& b = tex.border;
    if (b.x + b.y + b.z + b.w > 0.0f)
        return addSliced(list, d.rect, {0, 0, 1, 1}, b, tex.pixels, d, color);
    addRect(list, {d.rect.x, d.rect.y, d.rect.x + d.rect.w, d.rect.y + d.rect.h}, {0, 0, 1, 1}, d, color);
}

void CanvasRenderer::drawText(CanvasLayer layer, const TextDraw& d) {
    if (!gpu_ || d.text.empty() || d.color.a <= 0.0f) return;
    TextStyle style;
    style.lineHeight = std::max(1, static_cast<int>(std::lround(d.size)));
    style.wrapWidth = d.wrap ? std::max(1, static_cast<int>(d.rect.w)) : 0;
    style.align = std::clamp(d.alignX, -1, 1);
    const TextCache::Entry* e = gpu_->text().get(d.text, style, frame_);
    if (!e) return;
    QuadList& list = layers_[static_cast<size_t>(layer)];
    ++counts_[static_cast<size_t>(layer)];
    drawStarts_[static_cast<size_t>(layer)].push_back(static_cast<uint32_t>(list.vertices().size()));
    const float w = static_cast<float>(e->size.x), h = static_cast<float>(e->size.y);
    float x = d.alignX < 0 ? d.rect.x : d.alignX > 0 ? d.rect.x + d.rect.w - w : d.rect.x + (d.rect.w - w) * 0.5f;
    float y = d.alignY < 0 ? d.rect.y : d.alignY > 0 ? d.rect.y + d.rect.h - h : d.rect.y + (d.rect.h - h) * 0.5f;
    x = std::round(x);  // whole pixels keep the letters sharp
    y = std::round(y);
    list.setTexture(e->texture.id());
    const glm::vec3 p[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.quad(p, uv, QuadList::pack(d.color.vec()));
}

void CanvasRenderer::flush(glm::ivec2 size) {
    drawLayers(size, CanvasLayer::Widgets, CanvasLayer::Overlay);
    discard();
}

glm::mat4 CanvasRenderer::beginDraw(glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source colours are added as they are and only the background is scaled by 1 - alpha, so the
    // colours need their alpha multiplied in beforehand.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without a sampler object on unit 0 the texture's own filter and wrap settings apply.
    glBindSampler(0, 0);
    return glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
}

void CanvasRenderer::drawList(glm::ivec2 size, const QuadList& list) {
    if (!gpu_ || list.empty()) return;
    gpu_->batch().draw(list, beginDraw(size));
}

void CanvasRenderer::appendRuns(CanvasLayer l, uint32_t from, std::vector<Run>& runs) const {
    const QuadList& list = layer(l);
    const std::vector<uint32_t>& starts = drawStarts(l);
    const auto total = static_cast<uint32_t>(list.vertices().size());
    for (size_t d = 0; d < starts.size(); ++d) {
        // A draw ends where the next begins, the last one at the end of the list. With starts 0,
        // 6, 6 and a total of 12, the runs are 0 to 6 and 6 to 12; the middle draw is empty and
        // dropped.
        const uint32_t end = d + 1 < starts.size() ? starts[d + 1] : total;
        if (starts[d] < from || end <= starts[d]) continue;
        runs.push_back({l, starts[d], end, list.bounds(starts[d], end) + glm::vec4(-1.0f, -1.0f, 1.0f, 1.0f)});
    }
}

uint32_t CanvasRenderer::coverStart(CanvasLayer layer, glm::ivec2 size) const {
    const Cover* c = lastCover(layer, size);
    return c ? c->firstVertex : 0;
}

void CanvasRenderer::drawLayers(glm::ivec2 size, CanvasLayer first, CanvasLayer last) {
    if (!gpu_) return;
    const glm::mat4 proj = beginDraw(size);
    const std::optional<CanvasLayer> top = skipHidden_ ? cover(size) : std::nullopt;
    for (auto i = static_cast<size_t>(first); i <= static_cast<size_t>(last); ++i) {
        const auto layer = static_cast<CanvasLayer>(i);
        if (top && layer < *top) continue;  // hidden under the cover
        const Cover* c = top && layer == *top ? lastCover(layer, size) : nullptr;
        // A cover's first vertex is an offset into the layer's own list, so the replacement list
        // is drawn only when no cover applies to the widget layer.
        if (layer == CanvasLayer::Widgets && widgetsReplaced_ && !c) gpu_->batch().draw(*widgetsReplaced_, proj);
        else gpu_->batch().draw(layers_[i], proj, c ? c->firstVertex : 0);
    }
}

const CanvasRenderer::Cover* CanvasRenderer::lastCover(CanvasLayer layer, glm::ivec2 size) const {
    const auto& covers = covers_[static_cast<size_t>(layer)];
    // Searches from the newest back, since a later cover hides the earlier ones. The pointer
    // returned is into covers_ and holds only until the next queued sprite or discard.
    for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
        const ScreenRect& r = it->rect;
        if (r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= static_cast<float>(size.x) && r.y + r.h >= static_cast<float>(size.y))
            return &*it;
    }
    return nullptr;
}

std::optional<CanvasLayer> CanvasRenderer::cover(glm::ivec2 size) const {
    for (int i = 2; i >= 0; --i)
        if (lastCover(static_cast<CanvasLayer>(i), size)) return static_cast<CanvasLayer>(i);
    return std::nullopt;
}

void CanvasRenderer::discard() {
    for (QuadList& l : layers_) l.clear();
    for (auto& c : covers_) c.clear();
    for (auto& d : drawStarts_) d.clear();
    // A replacement lasts until the queues are emptied and must be set again for the next frame;
    // skipHidden_ and frame_ stay as they are.
    widgetsReplaced_ = nullptr;
    counts_ = {0, 0, 0};
}

}  // namespace ph
