#include "platform/render/WorldRenderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace ph {
namespace {

constexpr int kTextRasterHeight = 64;  // pixels a line when a text mesh is rendered to a texture

// Adds to `boxes` the box (`second`) of every entry of `from` that `in` holds no `same` of.
template <typename List, typename Same>
void addMissing(const List& from, const List& in, Same same, PixelBoxes& boxes, glm::ivec2 size) {
    for (const auto& entry : from)
        if (std::none_of(in.begin(), in.end(), [&](const auto& other) { return same(other, entry); }))
            boxes.add(entry.second, size);
}

uint32_t rgba8(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

bool seenBy(const Camera& cam, const GameObject& obj) {
    const int layer = obj.layer();
    return layer < 0 || layer > 31 || ((static_cast<uint32_t>(cam.cullingMask) >> layer) & 1u) != 0;
}

// The pixels the joined boxes cover.
long long areaOf(const PixelBoxes& boxes) {
    long long area = 0;
    for (const glm::ivec4& r : boxes.rects()) area += static_cast<long long>(r.z - r.x) * (r.w - r.y);
    return area;
}

}  // namespace

const QuadList* WorldRenderer::draw(glm::ivec2 size, const SceneLighting& lighting, uint64_t frame, CanvasRenderer* canvas) {
    frame_ = frame;
    size_ = size;
    stats_ = {};
    canvas_ = canvas;
    widgetsInFrame_ = false;
    lastFrameKept_ = frameKept_;
    frameKept_ = false;
    std::swap(lastDrawnBoxes_, drawnBoxes_);
    drawnBoxes_.clear();
    followWidgets();
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    target_ = static_cast<unsigned>(target);
    gatherLights();
    drawCameras(size, lighting, false);
    return widgetsInFrame_ ? &liveWidgets_ : nullptr;
}

void WorldRenderer::followWidgets() {
    // Each widget draw is followed on its own, by its place in the layer: a pulsing button is
    // drawn live while the still ones beside it stay kept.
    widgetRuns_.clear();
    if (canvas_) canvas_->appendRuns(CanvasLayer::Widgets, 0, widgetRuns_);
    const size_t count = widgetRuns_.size();
    widgetSignatures_.resize(count, 0);
    widgetRestFrames_.resize(count, 0);
    if (!canvas_) return;
    const QuadList& widgets = canvas_->layer(CanvasLayer::Widgets);
    for (size_t d = 0; d < count; ++d) {
        const uint64_t signature = widgets.signature(widgetRuns_[d].begin, widgetRuns_[d].end);
        if (signature == widgetSignatures_[d]) {
            ++widgetRestFrames_[d];
        } else {
            widgetSignatures_[d] = signature;
            widgetRestFrames_[d] = 0;
        }
    }
}

void WorldRenderer::drawOverCanvas(glm::ivec2 size, const SceneLighting& lighting) {
    gatherLights();
    drawCameras(size, lighting, true);
}

bool WorldRenderer::anyOverCanvas() {
    const std::vector<Camera*>& cams = RenderRegistry::cameras();
    return std::any_of(cams.begin(), cams.end(), [](const Camera* c) { return c->overCanvas; });
}

void WorldRenderer::drawCameras(glm::ivec2 size, const SceneLighting& lighting, bool overCanvas) {
    std::vector<Camera*>& cams = RenderRegistry::cameras();
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, size.x, size.y);
    const bool anyUnder = std::any_of(cams.begin(), cams.end(), [](const Camera* c) { return !c->overCanvas; });
    if (!overCanvas && !anyUnder) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The still part is kept for the first camera drawn under the canvas only.
    bool first = !overCanvas;
    if (!overCanvas) soleCamera_ = std::count_if(cams.begin(), cams.end(), [](const Camera* c) { return !c->overCanvas; }) == 1;
    for (const Camera* cam : cams) {
        if (cam->overCanvas != overCanvas) continue;
        drawCamera(*cam, lighting, first);
        first = false;
    }
}

void WorldRenderer::gatherLights() {
    lightCount_ = 0;
    for (const Light* l : RenderRegistry::lights()) {
        if (lightCount_ >= ShaderSources::kMaxLights) break;
        if (l->intensity <= 0.0f) continue;
        const Transform& t = l->transform();
        lightVector_[lightCount_] = l->type == LightType::Directional ? glm::vec4(-t.forward(), 0.0f)
                                                                      : glm::vec4(t.position(), 1.0f);
        lightColor_[lightCount_] = glm::vec4(glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity, l->range);
        ++lightCount_;
    }
}

void WorldRenderer::setFrameUniforms(const glm::mat4& viewProj, const glm::vec3& eye, const SceneLighting& lighting) {
    const MeshUniforms& u = gpu_.meshUniforms(lightCount_);
    gpu_.meshProgram(lightCount_).use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(eye));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(lighting.sky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(lighting.ground));
    if (lightCount_ > 0) {
        glUniform4fv(u.lightVector, lightCount_, glm::value_ptr(lightVector_[0]));
        glUniform4fv(u.lightColor, lightCount_, glm::value_ptr(lightColor_[0]));
    }
}

void WorldRenderer::clearFor(const Camera& cam) {
    glDepthMask(GL_TRUE);
    if (cam.clear == CameraClear::Color) {
        const Color& c = cam.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clear == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void WorldRenderer::drawCamera(const Camera& cam, const SceneLighting& lighting, bool first) {
    ++stats_.cameras;
    keptBlended_.clear();
    const glm::mat4 view = cam.viewMatrix();
    const glm::mat4 projection = cam.projectionMatrix();
    viewProj_ = projection * view;
    projScaleY_ = projection[1][1];
    camRight_ = cam.transform().right();
    camUp_ = cam.transform().up();
    auto depthOf = [&view](const glm::vec3& p) { return (view * glm::vec4(p, 1.0f)).z; };

    opaque_.clear();
    blended_.clear();
    for (const Renderer* r : RenderRegistry::renderers()) {
        if (!seenBy(cam, r->gameObject())) continue;
        const float depth = depthOf(r->worldCentre());
        const int kind = r->kind() == RendererKind::Mesh ? 0 : r->kind() == RendererKind::Sprite ? 1 : 2;
        if (kind == 0 && !r->blended()) opaque_.push_back({r, 0, r->sortingOrder, depth});
        else blended_.push_back({r, kind, r->sortingOrder, depth});
    }
    for (const ParticleSystem* ps : RenderRegistry::particleSystems())
        if (ps->particleCount() > 0 && seenBy(cam, ps->gameObject()))
            blended_.push_back({ps, 3, ps->sortingOrder, depthOf(ps->transform().position())});
    // Near first lets the depth test skip hidden pixels; blended ones go by order, then far first.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });

    setFrameUniforms(viewProj_, cam.transform().position(), lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    drawOpaque(cam, lighting, first);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBlended(false);
    glBindSampler(0, 0);
    if (DebugDraw::visible()) drawDebugLines();
    glDepthMask(GL_TRUE);
}

void WorldRenderer::drawBlended(bool kept) {
    quads_.clear();
    for (size_t i = 0; i < blended_.size(); ++i)
        if ((keptBlended_.size() == blended_.size() && keptBlended_[i]) == kept) drawBlendedItem(blended_[i]);
    flushQuads();
}

void WorldRenderer::drawBlendedItem(const Item& it) {
    switch (it.kind) {
        case 0:
            flushQuads();
            gpu_.meshProgram(lightCount_).use();
            glEnable(GL_CULL_FACE);
            drawMesh(*static_cast<const MeshRenderer*>(it.what));
            break;
        case 1: addSprite(*static_cast<const SpriteRenderer*>(it.what)); break;
        case 2: addText(*static_cast<const TextMesh*>(it.what)); break;
        default: addParticles(*static_cast<const ParticleSystem*>(it.what)); break;
    }
}

void WorldRenderer::drawOpaque(const Camera& cam, const SceneLighting& lighting, bool first) {
    // Only a camera that clears to its own colour starts a picture that can be kept (or
    // smoothed); a camera drawn over another depends on what is under it.
    if (!first || cam.clear != CameraClear::Color) {
        clearFor(cam);
        for (const Item& it : opaque_) drawMesh(*static_cast<const MeshRenderer*>(it.what));
        return;
    }
    still_.beginFrame(size_, viewOf(cam, lighting), frame_);
    for (const Item& it : opaque_) {
        const auto* r = static_cast<const MeshRenderer*>(it.what);
        still_.note(r, lookOf(*r));
    }
    const StillCache::Work work = still_.settle();
    keptBlended_.assign(blended_.size(), 0);
    followBlended(cam, lighting);
    const bool composeStep = work.band == StillCache::kBands;  // the new picture is whole
    if (!stillCacheOn_) {
        // The same picture drawn every frame: the meshes of the shown picture (smoothed), then
        // what moves. The pictures are followed as with the savings, only never drawn.
        // (A picture whole is shown from the frame after the one that puts its kept layer
        // together, as with the savings.)
        if (!composeStep) still_.workDone();
        fineSlot_ = -1;
        drawSettled(cam, target_, false, {0, 0, size_.x, size_.y}, false, still_.shownRough());
        for (const Item& it : opaque_)
            if (!still_.inPicture(it.what)) drawMesh(*static_cast<const MeshRenderer*>(it.what));
        if (composeStep) still_.workDone();
        return;
    }
    averageLeftBand();
    // The fine buffer (four times a frame) is kept while pictures are being made: allocating
    // it costs a picture about 10 ms. A room that stays still gives it back.
    if (frame_ > lastPictureWork_ + kKeepFineFrames) {
        supersampler_.release();
        fineSlot_ = -1;
    }
    if (work.whole) drawPictureWork(cam, work);
    // The new picture is whole: its kept layer is put together in a frame of its own, drawn
    // from the picture shown until then, and it is shown from the next.
    if (composeStep)
        if (const uint64_t key = chooseKept(); key != 0) startLaterKept(key, true);
    drawFromPicture(cam, work);
    // What is drawn for later frames comes after this frame's own drawing: software GL's copies
    // into the frame wait for everything handed to the rasteriser before them.
    if (laterKept_ != 0) drawLaterKept();
    if (composeStep) still_.workDone();
    // A band of the next picture (averaged next frame, once it is rasterised).
    if (work.band >= 0 && !composeStep) drawPictureWork(cam, work);
}

void WorldRenderer::startLaterKept(uint64_t key, bool build) {
    // A kept layer put together (a button came or changed, or a new picture is whole): its
    // copies now, with the frame's own; its draws after the frame's, which is drawn without it;
    // used from the next frame on, when it is rasterised. Until then the frame is what it would
    // be anyway.
    ++stats_.keptLayers;
    laterKept_ = key;
    laterBuild_ = build;
    laterKeptBoxes_ = !build && still_.overlayPresent() && changedRects(still_.overlayParts(false));
    if (laterKeptBoxes_) {
        for (const glm::ivec4& r : changedRects_.rects()) still_.beginOverlayBox(r);
    } else {
        still_.beginOverlay(build);
    }
    laterBlended_.swap(keptBlended_);
    keptBlended_.assign(blended_.size(), 0);  // this frame draws every blended item live,
    laterWidgets_ = widgetsInFrame_;
    widgetsInFrame_ = false;                  // and the canvas every widget
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

void WorldRenderer::drawLaterKept() {
    keptBlended_.swap(laterBlended_);
    widgetsInFrame_ = laterWidgets_;
    still_.bindOverlay(laterBuild_);
    if (laterKeptBoxes_) changedRects_.drawEach([this](const glm::ivec4&) { drawKept(); });
    else drawKept();
    still_.overlayParts(laterBuild_) = keptParts_;
    still_.endOverlay(laterKept_, laterBuild_);
    laterKept_ = 0;
    keptBlended_.assign(blended_.size(), 0);  // and the camera's blended items after it: live
    widgetsInFrame_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

void WorldRenderer::drawFromPicture(const Camera& cam, const StillCache::Work& work) {
    if (!still_.valid()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        clearFor(cam);
    } else if (const uint64_t key = work.whole || laterKept_ != 0 ? 0 : chooseKept(); key != 0) {
        // Sprites and buttons that stand still where nothing moving comes are drawn once over
        // the picture, and that picture is used while they stay so. (Not in the frame that drew
        // a picture whole: they are drawn live once more, and kept from the next frame.)
        if (still_.overlayKept(key)) {
            copyKeptIn();
            drawLive();
            return;
        }
        startLaterKept(key);
        still_.copyTo(target_);
    } else {
        still_.copyTo(target_);
    }
    for (const Item& it : opaque_)
        if (!still_.inPicture(it.what)) drawMesh(*static_cast<const MeshRenderer*>(it.what));
}

void WorldRenderer::drawKept() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBlended(true);
    if (widgetsInFrame_) {
        canvas_->replaceWidgets(&keptWidgets_);
        canvas_->drawLayers(size_, CanvasLayer::Widgets, CanvasLayer::Widgets);
        canvas_->replaceWidgets(nullptr);
    }
    restoreWorldState();
}

bool WorldRenderer::changedRects(const std::vector<std::pair<uint64_t, glm::vec4>>& held) {
    // The boxes of the kept draws in one list and not the other, as disjoint pixel boxes.
    changedRects_.clear();
    auto sameDraw = [](const auto& a, const auto& b) { return a.first == b.first; };
    addMissing(held, keptParts_, sameDraw, changedRects_, size_);
    addMissing(keptParts_, held, sameDraw, changedRects_, size_);
    changedRects_.join();
    // Over half the frame the whole layer is as quick.
    return areaOf(changedRects_) * 2 < static_cast<long long>(size_.x) * size_.y;
}

void WorldRenderer::followBlended(const Camera& cam, const SceneLighting& lighting) {
    blendedRest_.beginFrame(size_, viewOf(cam, lighting), frame_);
    for (const Item& it : blended_) {
        StillCache::Look look{};
        if (lookOfBlended(it, look)) blendedRest_.note(it.what, look);
    }
    (void)blendedRest_.settle();  // only the rest counts are used
}

bool WorldRenderer::lookOfBlended(const Item& it, StillCache::Look& look) {
    auto put = [&look](size_t at, const glm::vec4& v) { std::copy(&v.x, &v.x + 4, look.begin() + static_cast<long>(at)); };
    glm::vec3 p[4];
    switch (it.kind) {
        case 0: look = lookOf(*static_cast<const MeshRenderer*>(it.what)); return true;
        case 1: {
            const auto& r = *static_cast<const SpriteRenderer*>(it.what);
            spriteCorners(r, p);
            put(16, r.color.vec());
            put(20, {static_cast<float>(r.sprite.empty() ? 0u : gpu_.sprite(r.sprite.value).texture), r.flipX ? 1.0f : 0.0f,
                     r.flipY ? 1.0f : 0.0f, 0.0f});
            break;
        }
        case 2: {
            const auto& t = *static_cast<const TextMesh*>(it.what);
            const TextCache::Entry* e = textQuad(t, p);
            if (!e) return false;
            put(16, t.color.vec());
            put(20, t.outlineColor.vec());
            put(24, {static_cast<float>(e->texture.id()), 0.0f, 0.0f, 0.0f});
            break;
        }
        default: return false;  // particles live
    }
    for (int i = 0; i < 4; ++i) std::copy(&p[i].x, &p[i].x + 3, look.begin() + 3 * i);
    return true;
}

uint64_t WorldRenderer::chooseKept() {
    if (!soleCamera_ || DebugDraw::visible()) return 0;
    // Everything at rest goes with the picture: blended items still for long enough and the
    // widget draws that did not change. What moves or changes is live: inside the boxes it
    // reaches, drawLive draws the frame again over the still picture, everything in its usual
    // order, so kept and live things meet exactly as they would without the savings.
    std::vector<glm::vec4>& live = liveBoxes_;
    live.clear();
    std::vector<ScreenBox>& moving = movingBoxes_;
    moving.clear();
    for (const Item& it : opaque_)
        if (!still_.inPicture(it.what)) moving.push_back(screenBoxOf(it));
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](const void* data, size_t bytes) {
        const auto* c = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) key = (key ^ c[i]) * 1099511628211ull;
    };
    bool any = false;
    keptParts_.clear();
    blendedBoxes_.clear();
    blendedDepths_.clear();
    for (size_t i = 0; i < blended_.size(); ++i) {
        const Item& it = blended_[i];
        const ScreenBox box = screenBoxOf(it);
        blendedBoxes_.push_back(box.rect);
        blendedDepths_.push_back(box.nearZ);
        StillCache::Look look{};
        if (blendedRest_.restedLongEnough(it.what) && lookOfBlended(it, look)) {
            keptBlended_[i] = 1;
            mix(&it.what, sizeof it.what);
            mix(look.data(), sizeof look);
            uint64_t part = 1469598103934665603ull;
            for (const float f : look) part = (part ^ std::hash<float>{}(f)) * 1099511628211ull;
            keptParts_.emplace_back((part ^ std::hash<const void*>{}(it.what)) * 1099511628211ull, box.rect);
            any = true;
        } else {
            live.push_back(blendedBoxes_.back());
        }
    }
    keptWidgets_.clear();
    liveWidgets_.clear();
    if (canvas_) {
        const QuadList& widgets = canvas_->layer(CanvasLayer::Widgets);
        for (size_t d = 0; d < widgetRuns_.size(); ++d) {
            const CanvasRenderer::Run& w = widgetRuns_[d];
            if (d < widgetRestFrames_.size() && widgetRestFrames_[d] >= StillCache::kRestFrames) {
                keptWidgets_.append(widgets, w.begin, w.end);
                keptParts_.emplace_back((widgetSignatures_[d] ^ (d * 0x9e3779b97f4a7c15ull)) * 1099511628211ull, w.box);
            } else {
                live.push_back(w.box);
            }
        }
        if (!keptWidgets_.empty()) {
            const uint64_t kept = keptWidgets_.signature();
            mix(&kept, sizeof kept);
            any = true;
        }
    }
    if (!any) return 0;
    // A moving mesh is drawn straight over the picture unless something kept in front of it
    // reaches it (a widget, or a blended item not wholly behind it): then its box is drawn
    // again in order too. Kept things wholly behind it are covered by it as without the savings.
    auto overlap = [](const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && a.z > b.x && a.y < b.w && a.w > b.y; };
    for (const ScreenBox& m : moving) {
        bool reached = false;
        for (size_t i = 0; i < blended_.size() && !reached; ++i)
            reached = keptBlended_[i] && overlap(blendedBoxes_[i], m.rect) && blendedDepths_[i] <= m.farZ;
        for (size_t d = 0; d < widgetRuns_.size() && !reached; ++d)
            reached = overlap(widgetRuns_[d].box, m.rect);
        if (reached) live.push_back(m.rect);
    }
    // With something kept the world draws the whole widget layer itself (kept and live).
    widgetsInFrame_ = canvas_ != nullptr;
    gatherLiveRects();
    return key == 0 ? 1 : key;
}

void WorldRenderer::gatherLiveRects() {
    liveRects_.clear();
    for (const glm::vec4& b : liveBoxes_) liveRects_.add(b, size_);
    liveRects_.join();
}

void WorldRenderer::copyKeptIn() {
    // Last frame began with this same kept picture, in this framebuffer: outside what was drawn
    // over it then, the frame still holds the picture. (Another picture shown, or its kept
    // layer put together again, has another stamp.)
    const uint64_t stamp = still_.overlayStamp();
    if (stamp == keptStamp_ && lastFrameKept_ && keptTarget_ == target_ && keptSize_ == size_) {
        lastDrawnBoxes_.join();
        still_.copyOverlayRectsTo(target_, lastDrawnBoxes_.rects());
    } else {
        still_.copyOverlayTo(target_);
    }
    frameKept_ = true;
    keptStamp_ = stamp;
    keptTarget_ = target_;
    keptSize_ = size_;
    // What this frame draws over the picture: the live boxes and the meshes not in the picture
    // (drawn over it wherever they are); the canvas layers drawn after come in noteDrawnOver.
    drawnBoxes_.add(liveRects_);
    for (const ScreenBox& m : movingBoxes_) drawnBoxes_.add(m.rect, size_);
}

void WorldRenderer::noteDrawnOver(const CanvasRenderer& canvas, CanvasLayer first, CanvasLayer last) {
    if (!frameKept_) return;
    overRuns_.clear();
    for (auto l = static_cast<size_t>(first); l <= static_cast<size_t>(last); ++l) {
        const auto layer = static_cast<CanvasLayer>(l);
        // The widgets drawn in the world's live boxes are in them; the rest were kept.
        if (layer == CanvasLayer::Widgets && widgetsInFrame_) continue;
        canvas.appendRuns(layer, 0, overRuns_);
    }
    for (const CanvasRenderer::Run& r : overRuns_) drawnBoxes_.add(r.box, size_);
}

void WorldRenderer::drawLive() {
    // The kept picture with its sprites and buttons is in the frame; where something moves the
    // still room comes back and the whole frame is drawn again there, in order.
    for (const glm::ivec4& r : liveRects_.rects()) still_.copyRectTo(target_, r);
    for (const Item& it : opaque_)
        if (!still_.inPicture(it.what)) drawMesh(*static_cast<const MeshRenderer*>(it.what));
    liveRects_.drawEach([&](const glm::ivec4& r) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        quads_.clear();
        for (size_t i = 0; i < blended_.size(); ++i)
            if (PixelBoxes::reaches(blendedBoxes_[i], r)) drawBlendedItem(blended_[i]);
        flushQuads();
        if (widgetsInFrame_)
            canvas_->drawRuns(size_, widgetRuns_, [&](size_t d) { return PixelBoxes::reaches(widgetRuns_[d].box, r); });
        restoreWorldState();
    });
    keptBlended_.assign(blended_.size(), 1);  // every blended item is drawn: none left for later
}

void WorldRenderer::restoreWorldState() {
    glViewport(0, 0, size_.x, size_.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    gpu_.meshProgram(lightCount_).use();
}

WorldRenderer::ScreenBox WorldRenderer::screenBoxOf(const glm::vec3* points, int count) const {
    const ScreenBox everywhere{{-1.0f, -1.0f, static_cast<float>(size_.x) + 1.0f, static_cast<float>(size_.y) + 1.0f}, -1e9f, 1e9f};
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < count; ++i) {
        const glm::vec4 c = viewProj_ * glm::vec4(points[i], 1.0f);
        if (c.w <= 1e-4f) return everywhere;  // reaches the camera: anywhere on screen
        const glm::vec3 ndc = glm::vec3(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const glm::vec2 half = glm::vec2(size_) * 0.5f;
    // A pixel of margin for the pixels the rasteriser rounds outwards.
    return {{(lo.x + 1.0f) * half.x - 1.0f, (lo.y + 1.0f) * half.y - 1.0f, (hi.x + 1.0f) * half.x + 1.0f,
             (hi.y + 1.0f) * half.y + 1.0f},
            lo.z,
            hi.z};
}

WorldRenderer::ScreenBox WorldRenderer::screenBoxOf(const MeshRenderer& r) const {
    const Mesh& mesh = gpu_.mesh(r.mesh());
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = glm::vec3(model * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f));
    return screenBoxOf(corners, 8);
}

WorldRenderer::ScreenBox WorldRenderer::screenBoxOf(const Item& it) {
    switch (it.kind) {
        case 0: return screenBoxOf(*static_cast<const MeshRenderer*>(it.what));
        case 1: {
            glm::vec3 p[4];
            spriteCorners(*static_cast<const SpriteRenderer*>(it.what), p);
            return screenBoxOf(p, 4);
        }
        case 3: {
            const auto& ps = *static_cast<const ParticleSystem*>(it.what);
            ScreenBox box{{1e9f, 1e9f, -1e9f, -1e9f}, 1e9f, -1e9f};
            for (const Particle& p : ps.particles()) {
                // The particle's square at any turn stays within this one.
                const float half = 0.75f * p.size * ps.sizeAt(p.age / p.lifetime);
                const glm::vec3 c = ps.worldPosition(p), rx = camRight_ * half, ry = camUp_ * half;
                const glm::vec3 q[4] = {c - rx - ry, c + rx - ry, c + rx + ry, c - rx + ry};
                const ScreenBox b = screenBoxOf(q, 4);
                box = {{std::min(box.rect.x, b.rect.x), std::min(box.rect.y, b.rect.y), std::max(box.rect.z, b.rect.z),
                        std::max(box.rect.w, b.rect.w)},
                       std::min(box.nearZ, b.nearZ),
                       std::max(box.farZ, b.farZ)};
            }
            return box;
        }
        default: {
            glm::vec3 p[4];
            if (!textQuad(*static_cast<const TextMesh*>(it.what), p)) return {};
            return screenBoxOf(p, 4);
        }
    }
}

void WorldRenderer::drawPictureWork(const Camera& cam, const StillCache::Work& work) {
    const unsigned framebuffer = still_.buildFramebuffer();
    const int slot = still_.buildSlot();
    if (work.whole || work.band == 0) {
        // Where each of its meshes is on screen, to make a later picture from this one.
        std::vector<std::pair<const void*, glm::vec4>>& boxes = slotBoxes_[static_cast<size_t>(slot)];
        boxes.clear();
        for (const Item& it : opaque_)
            if (still_.inBuild(it.what)) boxes.emplace_back(it.what, screenBoxOf(it).rect);
    }
    bool smooth = false;
    if (work.whole) {
        ++stats_.pictures;
        if (work.rough || !remake(cam, work.from, framebuffer)) {
            fineSlot_ = -1;
            smooth = drawSettled(cam, framebuffer, true, {0, 0, size_.x, size_.y}, false, work.rough);
        } else {
            smooth = true;
        }
    } else {
        if (work.band == 0) fineSlot_ = -1;  // the bands overwrite the fine buffer
        // One band a frame, full width, under a scissor: the shown picture stays right meanwhile.
        ++stats_.pictureBands;
        const int y0 = size_.y * work.band / StillCache::kBands, y1 = size_.y * (work.band + 1) / StillCache::kBands;
        glEnable(GL_SCISSOR_TEST);
        smooth = drawSettled(cam, framebuffer, true, {0, y0, size_.x, y1}, true);
        glDisable(GL_SCISSOR_TEST);
    }
    // The fine buffer holds this picture, finely, once it is whole.
    if (smooth && (work.whole || work.band == StillCache::kBands - 1)) fineSlot_ = slot;
    still_.workDone();
    lastPictureWork_ = frame_;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

bool WorldRenderer::remake(const Camera& cam, int from, unsigned framebuffer) {
    if (from < 0 || from != fineSlot_ || !antiAliasOn_) return false;
    const std::vector<std::pair<const void*, glm::vec4>>& before = slotBoxes_[static_cast<size_t>(from)];
    const std::vector<std::pair<const void*, glm::vec4>>& now = slotBoxes_[static_cast<size_t>(still_.buildSlot())];
    if (now.empty()) return false;
    // The new picture differs from the broken one only where meshes left or joined.
    remakeRects_.clear();
    auto samePlace = [](const auto& a, const auto& b) { return a.first == b.first && a.second == b.second; };
    addMissing(before, now, samePlace, remakeRects_, size_);
    addMissing(now, before, samePlace, remakeRects_, size_);
    remakeRects_.join();
    if (areaOf(remakeRects_) * 2 >= static_cast<long long>(size_.x) * size_.y) return false;
    OffscreenTarget::copy(still_.pictureFramebuffer(from), framebuffer, {0, 0, size_.x, size_.y}, true);
    // The fine buffer still holds the broken picture: only those boxes are drawn again in it.
    glEnable(GL_SCISSOR_TEST);
    for (const glm::ivec4& r : remakeRects_.rects()) {
        supersampler_.begin(framebuffer, size_, r);
        clearFor(cam);
        finestDetail_ = true;
        for (const auto& [mesh, box] : now)
            if (PixelBoxes::reaches(box, r)) drawMesh(*static_cast<const MeshRenderer*>(mesh));
        finestDetail_ = false;
        supersampler_.end();
        restoreWorldState();
    }
    glDisable(GL_SCISSOR_TEST);
    ++stats_.picturesRemade;
    return true;
}

void WorldRenderer::averageLeftBand() {
    // Last frame's band, rasterised by now: averaged into its picture before anything reads the
    // picture or draws into the fine buffer again (a picture is shown a frame after its last band).
    if (!supersampler_.left()) return;
    glEnable(GL_SCISSOR_TEST);
    supersampler_.end();
    restoreWorldState();
    glDisable(GL_SCISSOR_TEST);
}

bool WorldRenderer::drawSettled(const Camera& cam, unsigned framebuffer, bool build, glm::ivec4 box, bool averageLater,
                                bool rough) {
    auto member = [this, build](const Item& it) { return build ? still_.inBuild(it.what) : still_.inPicture(it.what); };
    const bool any = std::any_of(opaque_.begin(), opaque_.end(), member);
    const bool smooth = antiAliasOn_ && any && !rough;
    const bool whole = box == glm::ivec4(0, 0, size_.x, size_.y);
    if (smooth) {
        supersampler_.begin(framebuffer, size_, box);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glScissor(box.x, box.y, box.z - box.x, box.w - box.y);
    }
    clearFor(cam);
    // Drawn once and kept: the finest meshes cost nothing later, and smoothed outlines show
    // where a coarser one would fall inside.
    finestDetail_ = true;
    for (const Item& it : opaque_)
        if (member(it) && (whole || PixelBoxes::reaches(screenBoxOf(it).rect, box)))  // in this band
            drawMesh(*static_cast<const MeshRenderer*>(it.what));
    finestDetail_ = false;
    if (smooth && averageLater) {
        supersampler_.leave();
    } else if (smooth) {
        supersampler_.end();
        restoreWorldState();  // the halving draws with a program and state of its own
    }
    return smooth;
}

StillCache::View WorldRenderer::viewOf(const Camera& cam, const SceneLighting& lighting) const {
    StillCache::View v{};
    size_t n = 0;
    auto put = [&](const float* f, size_t count) {
        for (size_t i = 0; i < count; ++i) v[n++] = f[i];
    };
    put(glm::value_ptr(viewProj_), 16);
    const glm::vec3 eye = cam.transform().position();
    put(glm::value_ptr(eye), 3);
    put(glm::value_ptr(lighting.sky), 3);
    put(glm::value_ptr(lighting.ground), 3);
    const float clear[4] = {cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, static_cast<float>(lightCount_)};
    put(clear, 4);
    for (int i = 0; i < lightCount_; ++i) {
        put(glm::value_ptr(lightVector_[i]), 4);
        put(glm::value_ptr(lightColor_[i]), 4);
    }
    return v;
}

StillCache::Look WorldRenderer::lookOf(const MeshRenderer& r) {
    StillCache::Look k{};
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const float* m = glm::value_ptr(model);
    std::copy(m, m + 16, k.begin());
    const Material& mat = r.material();
    const float rest[12] = {mat.color.r, mat.color.g, mat.color.b, mat.color.a, mat.tiling.x, mat.tiling.y,
                            mat.offset.x, mat.offset.y, mat.lit() ? 1.0f : 0.0f, mat.specular,
                            static_cast<float>(r.mesh()),
                            static_cast<float>(mat.mainTexture.empty() ? 0u : gpu_.sprite(mat.mainTexture).texture)};
    std::copy(rest, rest + 12, k.begin() + 16);
    return k;
}

int WorldRenderer::detailOf(const MeshRenderer& r, const glm::mat4& model) const {
    if (!meshDetailOn_ || finestDetail_ || !Primitives::hasDetailLevels(r.mesh())) return 0;
    // The widest half-extent of the unit primitive under the model's scale, as seen at the
    // depth of its centre.
    const float radius = 0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
    const float w = (viewProj_ * model[3]).w;
    if (w <= radius) return 0;  // reaching the camera: the finest
    const float pixels = radius * projScaleY_ * 0.5f * static_cast<float>(size_.y) / w;
    return Primitives::detailFor(pixels);
}

void WorldRenderer::drawMesh(const MeshRenderer& r) {
    ++stats_.meshes;
    const Material& m = r.material();
    const MeshUniforms& u = gpu_.meshUniforms(lightCount_);
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(u.uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    const float alpha = m.transparent() ? m.color.a : 1.0f;
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, alpha);
    glUniform1f(u.lit, m.lit() ? 1.0f : 0.0f);
    glUniform1f(u.specular, m.specular);
    glActiveTexture(GL_TEXTURE0);
    // Textures repeat across a mesh (tiling); plain colours sample a one-pixel white texture.
    if (m.mainTexture.empty()) {
        glBindSampler(0, 0);
        glBindTexture(GL_TEXTURE_2D, gpu_.whiteTexture());
    } else {
        glBindSampler(0, gpu_.repeatSampler());
        glBindTexture(GL_TEXTURE_2D, gpu_.sprite(m.mainTexture).texture);
    }
    const Mesh& mesh = gpu_.mesh(r.mesh(), detailOf(r, model));
    stats_.meshTriangles += mesh.triangleCount();
    mesh.draw();
}

void WorldRenderer::flushQuads() {
    if (quads_.empty()) return;
    glDisable(GL_CULL_FACE);  // flipped sprites wind the other way
    glBindSampler(0, 0);
    gpu_.batch().draw(quads_, viewProj_);
    quads_.clear();
}

void WorldRenderer::spriteCorners(const SpriteRenderer& r, glm::vec3* p) const {
    const glm::vec2 half = r.spriteSize() * 0.5f;
    if (r.billboard) {
        const glm::vec3 scale = r.transform().lossyScale();
        const glm::vec3 c = r.transform().position();
        const glm::vec3 right = camRight_ * half.x * scale.x, up = camUp_ * half.y * scale.y;
        p[0] = c - right - up, p[1] = c + right - up, p[2] = c + right + up, p[3] = c - right + up;
    } else {
        const glm::mat4 m = r.transform().localToWorldMatrix();
        p[0] = glm::vec3(m * glm::vec4(-half.x, -half.y, 0, 1)), p[1] = glm::vec3(m * glm::vec4(half.x, -half.y, 0, 1));
        p[2] = glm::vec3(m * glm::vec4(half.x, half.y, 0, 1)), p[3] = glm::vec3(m * glm::vec4(-half.x, half.y, 0, 1));
    }
}

void WorldRenderer::addSprite(const SpriteRenderer& r) {
    if (r.sprite.empty() || r.color.a <= 0.0f) return;
    ++stats_.sprites;
    const auto& tex = gpu_.sprite(r.sprite.value);
    glm::vec3 p[4];
    spriteCorners(r, p);
    const float u0 = r.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = r.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    quads_.setTexture(tex.texture);
    quads_.quad(p, uv, QuadList::pack(r.color.vec()));
}

const TextCache::Entry* WorldRenderer::textQuad(const TextMesh& t, glm::vec3* p) {
    if (t.text.empty() || t.color.a <= 0.0f) return nullptr;
    TextStyle style;
    style.lineHeight = kTextRasterHeight;
    style.align = std::clamp(t.alignX, -1, 1);
    style.bold = t.bold;
    const bool outlined = t.outlineColor.a > 0.0f;
    // An outline has its own colour, so both are baked into the texture; plain text is tinted.
    if (outlined) {
        style.fill = rgba8(Color{t.color.r, t.color.g, t.color.b, 1.0f});
        style.outline = rgba8(t.outlineColor);
    }
    const TextCache::Entry* e = gpu_.text().get(t.text, style, frame_);
    if (!e) return nullptr;
    const float unit = t.characterSize / static_cast<float>(kTextRasterHeight);
    const float w = static_cast<float>(e->size.x) * unit, h = static_cast<float>(e->size.y) * unit;
    const float x0 = t.alignX < 0 ? 0.0f : t.alignX > 0 ? -w : -w * 0.5f;
    const float y0 = t.alignY < 0 ? 0.0f : t.alignY > 0 ? -h : -h * 0.5f;
    const glm::mat4 m = t.transform().localToWorldMatrix();
    p[0] = glm::vec3(m * glm::vec4(x0, y0, 0, 1)), p[1] = glm::vec3(m * glm::vec4(x0 + w, y0, 0, 1));
    p[2] = glm::vec3(m * glm::vec4(x0 + w, y0 + h, 0, 1)), p[3] = glm::vec3(m * glm::vec4(x0, y0 + h, 0, 1));
    return e;
}

void WorldRenderer::addText(const TextMesh& t) {
    glm::vec3 p[4];
    const TextCache::Entry* e = textQuad(t, p);
    if (!e) return;
    ++stats_.texts;
    const bool outlined = t.outlineColor.a > 0.0f;
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quads_.setTexture(e->texture.id());
    quads_.quad(p, uv, QuadList::pack(outlined ? glm::vec4(1, 1, 1, t.color.a) : t.color.vec()));
}

void WorldRenderer::addParticles(const ParticleSystem& ps) {
    const auto& tex = gpu_.sprite(ps.sprite.value);
    quads_.setTexture(tex.texture);
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : ps.particles()) {
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * ps.sizeAt(t);
        const glm::vec4 color = ps.colorAt(t);
        if (half <= 0.0f || color.w <= 0.0f) continue;
        const glm::vec3 c = ps.worldPosition(p);
        const float a = glm::radians(p.rotation), ca = std::cos(a) * half, sa = std::sin(a) * half;
        const glm::vec3 rx = camRight_ * ca + camUp_ * sa;  // the particle's own right and up
        const glm::vec3 ry = camUp_ * ca - camRight_ * sa;
        const glm::vec3 q[4] = {c - rx - ry, c + rx - ry, c + rx + ry, c - rx + ry};
        quads_.quad(q, uv, QuadList::pack(color, ps.additive));
        ++stats_.particles;
    }
}

void WorldRenderer::drawDebugLines() {
    const auto& lines = DebugDraw::lines();
    if (lines.empty()) return;
    lineVertices_.clear();
    for (const DebugDraw::Line& l : lines) {
        const glm::u8vec4 c = QuadList::pack(l.color.vec());
        lineVertices_.push_back({l.from, {0, 0}, c});
        lineVertices_.push_back({l.to, {0, 0}, c});
    }
    glDisable(GL_DEPTH_TEST);
    gpu_.lineProgram().use();
    glUniformMatrix4fv(gpu_.lineViewProj(), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glBindVertexArray(gpu_.lineVao());
    glBindBuffer(GL_ARRAY_BUFFER, gpu_.lineVbo());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(SpriteVertex)),
                 lineVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size()));
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace ph
