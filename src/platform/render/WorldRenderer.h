#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/CanvasRenderer.h"
#include "platform/render/PixelBoxes.h"
#include "platform/render/QuadList.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/StillCache.h"
#include "platform/render/Supersampler.h"
#include "platform/render/TextCache.h"

namespace ph {

class Camera;
class GpuResources;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TextMesh;

/// The scene-wide light that reaches every lit surface: brighter from above (sky), dimmer from
/// below (ground). A scene file sets it with a top-level "ambient" colour.
struct SceneLighting {
    glm::vec3 sky{0.55f, 0.56f, 0.62f};
    glm::vec3 ground{0.38f, 0.36f, 0.36f};
};

/// Draws the world for every enabled camera, in increasing camera depth (the over-canvas ones in
/// a second pass, after the canvas's widgets and GUI): the opaque renderers
/// front to back, then blended renderers, sprites, text meshes and particles in increasing
/// sorting order and far to near, then the debug lines. Needs a current context; draws into the
/// bound framebuffer.
class WorldRenderer {
public:
    explicit WorldRenderer(GpuResources& gpu) : gpu_(gpu) {}

    /// Draws the cameras under the 2D interface (all but the over-canvas ones). With `canvas`,
    /// widgets that stand still clear of what moves may come with the kept still picture; then
    /// it returns the widgets still to draw instead of the whole layer (null: the whole layer).
    const QuadList* draw(glm::ivec2 size, const SceneLighting& lighting, uint64_t frame, CanvasRenderer* canvas = nullptr);
    /// Draws the over-canvas cameras (after the canvas's widget and GUI layers).
    void drawOverCanvas(glm::ivec2 size, const SceneLighting& lighting);
    /// Notes the canvas layers from `first` to `last` drawn into the frame after draw: the next
    /// frame copies the kept picture back inside their boxes only.
    void noteDrawnOver(const CanvasRenderer& canvas, CanvasLayer first, CanvasLayer last);
    /// Notes a frame drawn some other way (over a cover, over-canvas cameras): the next frame
    /// copies the whole kept picture in.
    void forgetFrame() noexcept { frameKept_ = false; }
    /// True when an enabled camera draws over the canvas.
    [[nodiscard]] static bool anyOverCanvas();
    /// Keeps the still part of the first camera's picture between frames (see StillCache).
    void setStillCache(bool on) noexcept { stillCacheOn_ = on; }
    /// Draws spheres and capsules with fewer triangles when they are small on screen.
    void setMeshDetail(bool on) noexcept { meshDetailOn_ = on; }
    /// Smooths the edges of the first camera's settled meshes, the still part of the picture
    /// (see Supersampler); what moves is drawn plainly over it.
    void setAntiAliasing(bool on) noexcept { antiAliasOn_ = on; }

    struct Stats {
        int cameras = 0, meshes = 0, sprites = 0, particles = 0, texts = 0, meshTriangles = 0;
        /// The kept still picture drawn whole again, and the kept layer over it put together again.
        int pictures = 0, keptLayers = 0;
        /// Bands drawn of a still picture built over several frames (while the old one is shown).
        int pictureBands = 0;
        /// Pictures drawn whole that were made from the one that broke (only where meshes left
        /// or joined drawn again).
        int picturesRemade = 0;
    };
    [[nodiscard]] const Stats& stats() const noexcept { return stats_; }

private:
    struct Item {
        const void* what;
        int kind;  // 0 mesh, 1 sprite, 2 text, 3 particles
        int order;
        float depth;
    };
    void drawCameras(glm::ivec2 size, const SceneLighting& lighting, bool overCanvas);
    void drawCamera(const Camera& cam, const SceneLighting& lighting, bool first);
    void clearFor(const Camera& cam);
    void drawOpaque(const Camera& cam, const SceneLighting& lighting, bool first);
    void drawPictureWork(const Camera& cam, const StillCache::Work& work);
    void composeKept(uint64_t key, bool build);
    void drawKept();
    bool changedRects(const std::vector<std::pair<uint64_t, glm::vec4>>& held);
    // `averageLater`: a band's averaging waits for the next frame; `rough`: no smoothing.
    bool drawSettled(const Camera& cam, unsigned framebuffer, bool build, glm::ivec4 box, bool averageLater = false,
                     bool rough = false);
    void averageLeftBand();
    void drawFromPicture(const Camera& cam, const StillCache::Work& work);
    void startLaterKept(uint64_t key);
    void drawLaterKept();
    bool remake(const Camera& cam, int from, unsigned framebuffer);
    void followWidgets();
    void followBlended(const Camera& cam, const SceneLighting& lighting);
    bool lookOfBlended(const Item& it, StillCache::Look& look);
    [[nodiscard]] uint64_t chooseKept();
    void drawBlended(bool kept);
    void drawBlendedItem(const Item& it);
    void gatherLiveRects();
    void copyKeptIn();
    void drawLive();
    void restoreWorldState();
    struct ScreenBox {
        glm::vec4 rect{0.0f};              // pixels: x0, y0, x1, y1
        float nearZ = 0.0f, farZ = 0.0f;   // depth range (normalised device z)
    };
    [[nodiscard]] ScreenBox screenBoxOf(const glm::vec3* points, int count) const;
    [[nodiscard]] ScreenBox screenBoxOf(const MeshRenderer& r) const;
    [[nodiscard]] ScreenBox screenBoxOf(const Item& it);
    StillCache::View viewOf(const Camera& cam, const SceneLighting& lighting) const;
    StillCache::Look lookOf(const MeshRenderer& r);
    void gatherLights();
    void setFrameUniforms(const glm::mat4& viewProj, const glm::vec3& eye, const SceneLighting& lighting);
    void drawMesh(const MeshRenderer& r);
    [[nodiscard]] int detailOf(const MeshRenderer& r, const glm::mat4& model) const;
    void addSprite(const SpriteRenderer& r);
    void spriteCorners(const SpriteRenderer& r, glm::vec3* corners) const;
    void addText(const TextMesh& t);
    const TextCache::Entry* textQuad(const TextMesh& t, glm::vec3* corners);
    void addParticles(const ParticleSystem& ps);
    void flushQuads();
    void drawDebugLines();

    GpuResources& gpu_;
    std::vector<Item> opaque_, blended_;
    QuadList quads_;
    std::vector<SpriteVertex> lineVertices_;
    glm::mat4 viewProj_{1.0f};
    glm::vec3 camRight_{1, 0, 0}, camUp_{0, 1, 0};
    glm::vec4 lightVector_[ShaderSources::kMaxLights];
    glm::vec4 lightColor_[ShaderSources::kMaxLights];
    int lightCount_ = 0;
    uint64_t frame_ = 0;
    Stats stats_;
    bool stillCacheOn_ = true;
    bool meshDetailOn_ = true;
    bool antiAliasOn_ = true;
    bool finestDetail_ = false;  // while drawing the settled meshes
    float projScaleY_ = 1.0f;
    StillCache still_;
    Supersampler supersampler_;
    static constexpr uint64_t kKeepFineFrames = 600;  // frames the fine buffer outlives the last picture work
    uint64_t lastPictureWork_ = 0;
    int fineSlot_ = -1;  // the kept picture whose fine version the fine buffer holds, or -1
    std::array<std::vector<std::pair<const void*, glm::vec4>>, StillCache::kSlots> slotBoxes_;  // per kept picture: its meshes' screen boxes
    PixelBoxes remakeRects_;  // where a picture is made again from the one that broke
    glm::ivec2 size_{0, 0};
    unsigned target_ = 0;  // the framebuffer the frame is drawn into
    // The canvas's widget layer kept over the still picture while nothing moving comes near it.
    CanvasRenderer* canvas_ = nullptr;
    std::vector<CanvasRenderer::Run> widgetRuns_;  // the widget layer's draws, this frame
    std::vector<uint64_t> widgetSignatures_;  // per widget draw, by its place in the layer
    std::vector<int> widgetRestFrames_;
    bool soleCamera_ = false;
    bool widgetsInFrame_ = false;
    QuadList keptWidgets_, liveWidgets_;  // live: left for the canvas to draw after the world (none)
    std::vector<CanvasRenderer::Run> overRuns_;  // canvas draws over the world, for drawnBoxes_
    StillCache blendedRest_;            // only counts how long each blended item has been still
    std::vector<char> keptBlended_;     // per blended item: drawn with the kept picture
    std::vector<glm::vec4> liveBoxes_;  // screen boxes of what is drawn after the picture
    std::vector<glm::vec4> blendedBoxes_;               // screen boxes, this frame
    std::vector<float> blendedDepths_;                  // nearest depth of each blended item
    std::vector<ScreenBox> movingBoxes_;
    PixelBoxes liveRects_;  // drawn again each frame
    // The frame's framebuffer keeps its pixels: after a frame over the kept picture only what was
    // drawn over it (these boxes) differs from the picture, and only that is copied back.
    PixelBoxes drawnBoxes_, lastDrawnBoxes_;
    bool frameKept_ = false, lastFrameKept_ = false;  // this / the last frame began with the kept picture
    uint64_t keptStamp_ = 0;  // which kept layer the last frame began with (StillCache::overlayStamp)
    unsigned keptTarget_ = 0;
    glm::ivec2 keptSize_{0, 0};
    std::vector<std::pair<uint64_t, glm::vec4>> keptParts_;  // this frame's kept draws: signature, screen box
    PixelBoxes changedRects_;  // where the kept layer is put together again
    uint64_t laterKept_ = 0;         // the kept layer put together after this frame's drawing
    bool laterKeptBoxes_ = false;    // ... only in changedRects_
    std::vector<char> laterBlended_; // ... with these blended items
    bool laterWidgets_ = false;      // ... and the kept widgets
};

}  // namespace ph
