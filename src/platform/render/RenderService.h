#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Service.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"

namespace ph {

class Canvas;
class SpriteAtlas;

/// The render service: the window and its GL context, the world renderer, the 2D canvas, the
/// sprite atlas, particle simulation and screenshots.
///
/// Frame steps: pollEvents follows the window's drawable size (Engine::setScreenSize);
/// lateFrame moves the particles on scaled time; render draws every camera's world into the
/// service's framebuffer; present draws the canvas layers over it (Widgets, Gui, Overlay),
/// writes the screenshots due this frame and shows it in the window. Without rendering
/// (EngineConfig::render false) no GL is made; the atlas, text measuring, particles and the
/// screen orientation still work. Add it last, after every service that queues canvas draws.
/// After the window game's first frame a SpriteWarmer fills the sprite cache in the background
/// (the scene on screen first, then the rooms it leads to); shutdown stops and joins it.
/// With a cache folder the draw states of the frames after the start and after each scene load
/// are kept there (DrawStateLog), and the first frame primes those of earlier runs
/// (DrawStatePrimer): a room's first visit finds its shader variants made.
class RenderService final : public Service {
public:
    RenderService();
    ~RenderService() override;
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    [[nodiscard]] const char* name() const override { return "render"; }
    bool init(Engine& engine) override;
    void shutdown() override;
    void onSceneLoading(const Value& scene) override;
    void pollEvents() override;
    void lateFrame() override;
    void render() override;
    void present() override;

    /// Starts drawing every sprite picture not in the disk cache yet on a background thread (the
    /// window game does so after its first frame; a headless run only when asked). Nothing
    /// without a cache folder.
    void warmSprites();
    /// True when a GL context exists and frames are drawn.
    [[nodiscard]] bool drawing() const noexcept;
    /// The last drawn frame read back (rows from the top, alpha 255); empty when not drawing.
    [[nodiscard]] Image captureFrame();

    void setOrientation(ScreenOrientation o);
    [[nodiscard]] ScreenOrientation orientation() const noexcept;
    [[nodiscard]] SpriteAtlas& atlas() noexcept;
    [[nodiscard]] Canvas& canvas() noexcept;

    /// Counts of the last frame drawn, for benchmarks.
    struct FrameStats {
        int cameras = 0, meshes = 0, sprites = 0, particles = 0, texts = 0, batchDrawCalls = 0;
        int drawCalls = 0;        ///< meshes and sprite batch runs, world and canvas
        int triangles = 0;        ///< every triangle sent, world and canvas
        long long fragments = -1; ///< samples that passed the depth test; -1 unless counting
        int pictures = 0;         ///< still pictures of the room drawn whole this frame
        int pictureBands = 0;     ///< bands drawn of a still picture built over several frames
        int picturesRemade = 0;   ///< of `pictures`, those made from the one that broke (boxes only)
        int keptLayers = 0;       ///< kept layers (still sprites and buttons) put together again
    };
    [[nodiscard]] FrameStats stats() const noexcept;
    /// Waits until the GPU has finished the frame (benchmarks time whole frames).
    void finish() const;
    /// Switches the frame-cost savings (the kept still picture, fewer triangles for small round
    /// meshes) on or off; on by default. The pictures are the same either way, to the eye.
    void setSavings(bool on);
    [[nodiscard]] bool savings() const noexcept;
    /// Switches the smoothing of the world's edges (four samples a pixel) on or off; on by default.
    void setAntiAliasing(bool on);
    [[nodiscard]] bool antiAliasing() const noexcept;
    /// Counts the fragments of each frame with an occlusion query (waits for the frame's end).
    void setCountingFragments(bool on);
    /// Draw states of earlier runs primed so far (their shader variants made ahead).
    [[nodiscard]] int drawStatesPrimed() const noexcept;

private:
    struct State;
    bool openWindow(std::string& error);
    void ensureFramebuffer(glm::ivec2 size);
    void waitForLastFrame();
    void showLastFrame();
    void takeScreenshots();
    void noteFrameWork(bool coverDrawn);
    void primeDrawStates();
    void primeNewStatesForNextRun();
    std::unique_ptr<State> s_;
};

}  // namespace ph
