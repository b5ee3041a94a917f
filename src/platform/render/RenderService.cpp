#include "platform/render/RenderService.h"

#include <SDL.h>
#include "platform/render/Gl.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/FrameTimer.h"
#include "platform/core/Json.h"
#include "platform/core/SourceTree.h"
#include "platform/core/Time.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/CoverCache.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DrawStateLog.h"
#include "platform/render/DrawStatePrimer.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GpuResources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRecipe.h"
#include "platform/render/SpriteWarmer.h"
#include "platform/render/Window.h"
#include "platform/render/WorldRenderer.h"

namespace ph {
namespace {

constexpr glm::ivec2 kPortrait{540, 960};
// Frames after the start and after each scene load whose draw states are noted: a room's
// transition, its still picture and what a child does in its first seconds.
constexpr int kRecordDrawStateFrames = 600;
// A frame primes draw states (one at least) until this much of it is spent.
constexpr double kPrimeSecondsPerFrame = 0.003;

std::string atlasPath(const EngineConfig& config) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!config.assetsDir.empty()) {
        const std::string own = config.assetsDir + "/atlas.json";
        if (fs::exists(own, ec)) return own;
    }
    // Tests without an assets folder still draw the game's own sprites.
    return ph::sourceTreeDir() + "/assets/atlas.json";
}

}  // namespace

struct RenderService::State {
    Engine* engine = nullptr;
    FontLibrary fonts;
    SpriteAtlas atlas{fonts};
    SpriteWarmer warmer;              // fills the sprite cache in the background (window game)
    bool warmAfterFirstFrame = false;
    bool warmerReport = false;        // a log line once the warmer is done
    SpriteWarmer::Order warmOrder;    // the scene on screen first
    DrawStateLog drawStates;          // the draw states of this run and those before (cache folder)
    DrawStatePrimer primer;           // their shader variants made in the frames after the first
    std::string drawStatesPath;
    std::vector<DrawState> earlierStates;  // those read at the start: the ones to prime
    bool primePending = false;
    int primedCount = 0;
    double primeSeconds = 0.0;
    Window window;
    std::unique_ptr<GpuResources> gpu;
    std::unique_ptr<WorldRenderer> world;
    std::unique_ptr<CanvasRenderer> canvas;
    std::unique_ptr<CoverCache> coverCache;
    unsigned fbo = 0, colorBuffer = 0, depthBuffer = 0;
    glm::ivec2 fboSize{0, 0};
    SceneLighting lighting;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::vector<std::pair<uint64_t, std::string>> screenshots;
    bool frameDrawn = false;
    bool anyFrameDrawn = false;
    bool showPending = false;  // a frame drawn and handed over, not yet copied into the window
    unsigned fragmentQuery = 0;  // GL_SAMPLES_PASSED over a whole frame, when counting
    bool countingFragments = false;
    bool savings = true;
    bool antiAliasing = true;
    long long lastFragments = -1;
};

RenderService::RenderService() : s_(std::make_unique<State>()) {}

RenderService::~RenderService() { shutdown(); }


void RenderService::warmSprites() {
    State& s = *s_;
    s.warmAfterFirstFrame = false;
    SpriteCache cache = s.atlas.cacheForWarming();
    if (!cache.enabled()) return;
    s.atlas.setWarmer(&s.warmer);
    s.warmer.start(s.atlas.warmingJobs(), std::move(cache), std::move(s.warmOrder));
    s.warmerReport = s.engine != nullptr;
    s.warmOrder = {};
}

bool RenderService::drawing() const noexcept { return s_->gpu != nullptr; }

SpriteAtlas& RenderService::atlas() noexcept { return s_->atlas; }
Canvas& RenderService::canvas() noexcept { return *s_->canvas; }
ScreenOrientation RenderService::orientation() const noexcept { return s_->orientation; }

bool RenderService::init(Engine& engine) {
    State& s = *s_;
    s.engine = &engine;
    const EngineConfig& config = engine.config();
    std::string error;
    const std::string path = atlasPath(config);
    if (std::filesystem::exists(path)) {
        if (!s.atlas.load(path, error)) {
            engine.log().error(error, {{"kind", "content"}});
            return false;
        }
        for (auto& e : s.atlas.errors()) engine.log().error(e, {{"kind", "content"}});
        SpriteAtlas::setCurrent(&s.atlas);
        s.atlas.setCache(SpriteCache(config.cacheDir));
        // Only the window game: a headless run (tests, the monkey) keeps its cache folder a
        // plain record of what its own frames drew, the same in every run.
        s.warmAfterFirstFrame = config.render && !config.headless && !config.cacheDir.empty();
        if (!config.assetsDir.empty()) s.warmOrder.scenesDir = config.assetsDir + "/scenes";
    } else {
        engine.log().debug("no sprite atlas at " + path + ": every sprite draws the placeholder");
    }
    ParticleSystem::restartSeeds();  // the same seed draws the same sparkles in every run
    if (const char* dbg = std::getenv("PETHOUSE_DEBUG_DRAW"); dbg && std::string(dbg) == "1") DebugDraw::setVisible(true);

    if (config.render && !openWindow(error)) {
        engine.log().error("render: " + error, {{"kind", "render"}});
        std::fprintf(stderr, "pethouse: cannot draw: %s\n", error.c_str());
        return false;
    }
    s.canvas = std::make_unique<CanvasRenderer>(s.gpu.get(), s.fonts);
    Canvas::set(s.canvas.get());
    s.screenshots = config.screenshots;
    if (!s.screenshots.empty() && !config.render)
        engine.log().debug("screenshots need drawing: this run draws nothing, so none are written");
    return true;
}

namespace {

// Software GL allocates and frees the transformed vertices of every draw on the main thread; with
// glibc's defaults the freed top of the heap goes back to the system each time and the next draw
// faults the pages in again, which cost about half of the main thread's frame in a room. Keeping
// up to a few megabytes of freed heap instead costs nothing a player would notice. Those buffers
// are a megabyte or two; blocks from 4 MB up (the smoothed still picture's buffers at twice the
// size, 8 MB each) get pages of their own that go back when freed, instead of staying in the heap
// as a hole (half the runs of a room kept 16 MB more that way).
void keepFreedHeapForDraws() {
#if defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD)
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}

}  // namespace

bool RenderService::openWindow(std::string& error) {
    State& s = *s_;
    keepFreedHeapForDraws();
    const EngineConfig& config = s.engine->config();
    // Before the programs are built: they are named in the log as they are.
    DrawStateLog::setCurrent(&s.drawStates);
    if (!config.cacheDir.empty()) {
        s.drawStatesPath = config.cacheDir + "/draw-states.jsonl";
        s.drawStates.load(s.drawStatesPath);
        s.earlierStates = s.drawStates.states();
        s.drawStates.recordFrames(kRecordDrawStateFrames);
        s.primePending = true;
    }
    Window::Options o;
    o.headless = config.headless;
    o.fullscreen = config.fullscreen;
    o.size = kPortrait;
    if (!s.window.open(o, error)) return false;
    s.gpu = std::make_unique<GpuResources>(s.atlas, s.fonts);
    if (!s.gpu->init(error)) {
        s.gpu.reset();
        s.window.close();
        return false;
    }
    s.world = std::make_unique<WorldRenderer>(*s.gpu);
    s.coverCache = std::make_unique<CoverCache>();
    s.world->setStillCache(s.savings);
    s.world->setMeshDetail(s.savings);
    s.world->setAntiAliasing(s.antiAliasing);
    s.engine->setScreenSize(s.window.drawableSize());
    ensureFramebuffer(s.engine->screenSize());
    s.engine->log().debug(std::string("render: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                          reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" + s.window.backend() + ")");
    if (!config.headless) {
        // A child playing with the pet should never see the screen dim.
        SDL_DisableScreenSaver();
        s.engine->log().debug("screen saver off: the screen stays awake while the game runs");
    }
    return true;
}

void RenderService::shutdown() {
    State& s = *s_;
    s.warmer.stop();  // no picture is left half drawn at exit
    s.atlas.setWarmer(nullptr);
    s.warmAfterFirstFrame = s.warmerReport = false;
    if (Canvas::get() == s.canvas.get()) Canvas::set(nullptr);
    if (SpriteAtlas::current() == &s.atlas) SpriteAtlas::setCurrent(nullptr);
    if (s.engine && !s.screenshots.empty() && s.engine->config().render)
        for (auto& [frame, file] : s.screenshots)
            s.engine->log().error("screenshot of frame " + std::to_string(frame) + " (" + file +
                                      ") was not taken: the run ended at frame " + std::to_string(Time::frameCount()),
                                  {{"kind", "screenshot"}});
    s.screenshots.clear();
    s.canvas.reset();
    s.coverCache.reset();
    if (s.fragmentQuery) glDeleteQueries(1, &s.fragmentQuery);
    s.fragmentQuery = 0;
    if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
    if (s.colorBuffer) glDeleteRenderbuffers(1, &s.colorBuffer);
    if (s.depthBuffer) glDeleteRenderbuffers(1, &s.depthBuffer);
    s.fbo = s.colorBuffer = s.depthBuffer = 0;
    s.fboSize = {0, 0};
    if (s.gpu && !s.drawStatesPath.empty()) primeNewStatesForNextRun();
    if (!s.drawStatesPath.empty() && !s.drawStates.save(s.drawStatesPath) && s.engine)
        s.engine->log().debug("draw states: could not be kept in " + s.drawStatesPath);
    if (s.gpu) s.primer.release();
    s.world.reset();
    s.gpu.reset();
    if (DrawStateLog::current() == &s.drawStates) DrawStateLog::setCurrent(nullptr);
    s.window.close();
    s.engine = nullptr;
}

void RenderService::ensureFramebuffer(glm::ivec2 size) {
    State& s = *s_;
    size = glm::max(size, glm::ivec2(1));
    if (s.fbo && s.fboSize == size) return;
    if (!s.fbo) {
        glGenFramebuffers(1, &s.fbo);
        glGenRenderbuffers(1, &s.colorBuffer);
        glGenRenderbuffers(1, &s.depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, s.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, s.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depthBuffer);
    s.fboSize = size;
}

void RenderService::onSceneLoading(const Value& scene) {
    State& s = *s_;
    if (s.warmAfterFirstFrame) s.warmOrder.sceneWords = SpriteWarmer::wordsOf(scene);
    if (s.gpu && !s.drawStatesPath.empty()) {
        // The last room's new states are kept now (a run may end without a shutdown); the new
        // room's are noted as it draws.
        (void)s.drawStates.save(s.drawStatesPath);
        s.drawStates.recordFrames(kRecordDrawStateFrames);
    }
    if (scene.contains("orientation")) {
        const Value& o = scene["orientation"];
        const auto parsed = o.is_string() ? Screen::parseOrientation(o.get<std::string>()) : std::nullopt;
        if (parsed) setOrientation(*parsed);
        else s.engine->log().error("scene \"orientation\" is \"portrait\", \"landscape\", \"landscape-left\" or "
                                   "\"landscape-right\"", {{"kind", "content"}});
    }
    s.lighting = SceneLighting{};
    if (scene.contains("ambient")) {
        Color c;
        if (SpriteRecipe::parseColor(scene["ambient"], c)) {
            s.lighting.sky = {c.r, c.g, c.b};
            s.lighting.ground = s.lighting.sky * 0.68f;
        } else {
            s.engine->log().error("scene \"ambient\" is a colour (\"#rrggbb\" or [r, g, b])", {{"kind", "content"}});
        }
    }
}

void RenderService::setOrientation(ScreenOrientation o) {
    State& s = *s_;
    s.orientation = o;
    const bool landscape = o != ScreenOrientation::Portrait;
    if (!s.engine) return;
    if (s.window.isOpen()) {
        s.engine->setScreenSize(s.window.turn(landscape));
        return;
    }
    // Nothing drawn: the screen size the behaviours read still turns.
    const glm::ivec2 now = s.engine->screenSize();
    if ((now.x > now.y) != landscape) s.engine->setScreenSize({now.y, now.x});
}

void RenderService::pollEvents() {
    State& s = *s_;
    if (!s.window.isOpen() || s.window.headless()) return;
    // The window may have been resized (or turned) by the user or the system.
    const glm::ivec2 size = s.window.drawableSize();
    if (size.x > 0 && size.y > 0 && size != s.engine->screenSize()) s.engine->setScreenSize(size);
}

void RenderService::lateFrame() {
    if (s_->warmAfterFirstFrame && s_->anyFrameDrawn) warmSprites();
    if (s_->warmerReport && !s_->warmer.running()) {
        s_->warmerReport = false;
        const SpriteWarmer::Progress p = s_->warmer.progress();
        s_->engine->log().debug("sprite pictures ready in the cache: " + std::to_string(p.drawn) + " drawn in the background, " +
                                std::to_string(p.skipped) + " there already or drawn by the frames, " +
                                std::to_string(p.failed) + " failed");
    }
    const float dt = Time::deltaTime();
    for (ParticleSystem* ps : RenderRegistry::particleSystems()) ps->simulate(dt);
}

void RenderService::render() {
    State& s = *s_;
    if (!s.gpu) return;
    if (s.window.headless()) waitForLastFrame();
    else showLastFrame();
    const glm::ivec2 size = glm::max(s.engine->screenSize(), glm::ivec2(1));
    ensureFramebuffer(size);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    s.canvas->setFrame(Time::frameCount());
    s.gpu->batch().resetStats();
    s.frameDrawn = true;
    if (s.primePending && s.anyFrameDrawn) primeDrawStates();
}

void RenderService::primeDrawStates() {
    // After the first frame, a few a frame: the start-up is not held up, and each state costs a
    // few milliseconds with the driver's cache warm (far more, once, without).
    State& s = *s_;
    FrameTimer& timer = s.engine->frameTimer();
    const double start = timer.now();
    s.drawStates.pause(true);
    const int primed = s.primer.prime(s.earlierStates, s.drawStates, [&] { return timer.now() - start < kPrimeSecondsPerFrame; });
    s.drawStates.pause(false);
    timer.note("draw states primed", timer.now() - start);
    s.primeSeconds += timer.now() - start;
    s.primedCount += primed;
    if (s.primer.anyLeft(s.earlierStates, s.drawStates)) return;
    s.primePending = false;
    s.engine->log().debug("draw states: " + std::to_string(s.primedCount) + " of earlier runs primed in " +
                          std::to_string(static_cast<int>(s.primeSeconds * 1000.0 + 0.5)) + " ms");
}

void RenderService::primeNewStatesForNextRun() {
    // The driver keys the variants it keeps on disk by the shader as it stands, and a shader
    // that has compiled some variants itself stands differently: a variant this run compiled
    // after another of the same program is looked up under another key by the next run, whose
    // shaders find their variants on disk and compile none. Drawn once more with a new copy of
    // the program each, as the game closes, the states new to this run are kept under the keys
    // the next run looks for, so its priming and its rooms compile nothing.
    State& s = *s_;
    std::vector<DrawState> fresh;
    for (const DrawState& d : s.drawStates.states())
        if (std::find(s.earlierStates.begin(), s.earlierStates.end(), d) == s.earlierStates.end()) fresh.push_back(d);
    if (fresh.empty()) return;
    const double start = s.engine->frameTimer().now();
    DrawStatePrimer copies(true);
    s.drawStates.pause(true);
    const int primed = copies.prime(fresh, s.drawStates);
    s.drawStates.pause(false);
    copies.release();
    glFinish();  // the variants are written to the driver's cache before the context goes
    s.engine->log().debug("draw states: " + std::to_string(primed) + " new to this run primed for the next in " +
                          std::to_string(static_cast<int>((s.engine->frameTimer().now() - start) * 1000.0 + 0.5)) + " ms");
}

void RenderService::waitForLastFrame() {
    // Software GL would queue dozens of headless frames ahead of its rasterising threads, each
    // holding its sorted triangles (45 MB in a room). Like a window, the next frame is drawn once
    // the last one is done; the update before the drawing still runs while it rasterises.
    glFinish();
}

void RenderService::showLastFrame() {
    // Copying a frame into the window waits for its rasterising, and so does the swap. Doing both
    // only when the next frame is about to be drawn lets the driver's threads rasterise a frame
    // while the main thread sleeps until the next one and runs its update, as a graphics card
    // would: frames come as often as the slower of the two allows instead of the sum of both,
    // shown one frame later.
    State& s = *s_;
    if (!s.showPending) return;
    s.showPending = false;
    FrameTimer& timer = s.engine->frameTimer();
    const double started = timer.now();
    const glm::ivec2 out = s.window.drawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (DrawStateLog* log = DrawStateLog::recording())
        log->noteBlit(GL_COLOR_BUFFER_BIT, out == s.fboSize ? GL_NEAREST : GL_LINEAR, out != s.fboSize);
    if (out == s.fboSize) {
        // The usual case: the frame covers the window pixel for pixel, a plain copy.
        glBlitFramebuffer(0, 0, out.x, out.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        // The window is being resized: the frame is stretched over it until the next one.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, s.fboSize.x, s.fboSize.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    s.window.swap();
    timer.note("rasterise and show", timer.now() - started);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

void RenderService::present() {
    State& s = *s_;
    DebugDraw::expire(Time::time());
    if (!s.gpu || !s.frameDrawn) {
        if (s.canvas) s.canvas->discard();
        return;
    }
    s.frameDrawn = false;
    const bool firstFrame = !s.anyFrameDrawn;
    s.anyFrameDrawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    if (s.countingFragments) gl::beginCountingFragments(s.fragmentQuery);
    // The world is drawn here, once the widgets of the frame are known: still ones may come
    // with the kept picture of a still room, and a backdrop over the whole frame hides it.
    const std::optional<CanvasLayer> cover = s.savings ? s.canvas->cover(s.fboSize) : std::nullopt;
    s.canvas->setSkipHidden(s.savings);
    // Over a cover the frame is the canvas alone: what stands still of it is kept (the cameras
    // over the canvas sit between its layers, so not with them).
    const bool keepCover = cover && (*cover == CanvasLayer::Overlay || !WorldRenderer::anyOverCanvas());
    bool coverDrawn = false;
    if (!cover) {
        s.canvas->replaceWidgets(s.world->draw(s.fboSize, s.lighting, Time::frameCount(), s.savings ? s.canvas.get() : nullptr));
    } else if (!(keepCover && s.coverCache->draw(*s.canvas, *cover, s.fbo, s.fboSize))) {
        glViewport(0, 0, s.fboSize.x, s.fboSize.y);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        coverDrawn = true;
    }
    if (!keepCover || !cover) s.coverCache->release();
    noteFrameWork(coverDrawn);
    if (coverDrawn) {
        // The layers are in the frame already.
    } else if (cover == CanvasLayer::Overlay) {
        s.canvas->drawLayers(s.fboSize, CanvasLayer::Overlay, CanvasLayer::Overlay);  // a full-screen ad
    } else if (WorldRenderer::anyOverCanvas()) {
        // Transitions and other over-canvas cameras cover the widgets and the GUI, not the ads.
        s.canvas->drawLayers(s.fboSize, CanvasLayer::Widgets, CanvasLayer::Gui);
        s.world->drawOverCanvas(s.fboSize, s.lighting);
        s.canvas->drawLayers(s.fboSize, CanvasLayer::Overlay, CanvasLayer::Overlay);
    } else {
        s.canvas->drawLayers(s.fboSize, CanvasLayer::Widgets, CanvasLayer::Overlay);
    }
    // The world copies back next frame only what is drawn over its kept picture now.
    if (!cover && !WorldRenderer::anyOverCanvas()) s.world->noteDrawnOver(*s.canvas, CanvasLayer::Widgets, CanvasLayer::Overlay);
    else s.world->forgetFrame();
    s.canvas->discard();
    if (s.countingFragments) s.lastFragments = gl::endCountingFragments(s.fragmentQuery);
    s.gpu->text().evict(Time::frameCount());
    takeScreenshots();
    // Software GL queues the frame's work until something waits on it: handed over now, it is
    // rasterised while the next frame is prepared.
    glFlush();
    if (!s.window.headless()) {
        // Shown when the next frame begins (the first one at once: start-up counts until the
        // player sees it).
        s.showPending = true;
        if (firstFrame) showLastFrame();
    }
    s.drawStates.frameDone();
}

void RenderService::noteFrameWork(bool coverDrawn) {
    FrameTimer& timer = s_->engine->frameTimer();
    const WorldRenderer::Stats& w = s_->world->stats();
    if (w.pictures > w.picturesRemade) timer.note("still picture drawn");
    if (w.picturesRemade > 0) timer.note("still picture made from the last");
    if (w.pictureBands > 0) timer.note("still picture band drawn");
    if (w.keptLayers > 0) timer.note("kept layer drawn");
    if (coverDrawn && s_->coverCache->redrawn()) timer.note("cover picture drawn");
}

void RenderService::takeScreenshots() {
    State& s = *s_;
    const uint64_t frame = Time::frameCount();
    for (std::string& file : s.engine->takeScreenshotRequests()) s.screenshots.emplace_back(frame, std::move(file));
    for (auto it = s.screenshots.begin(); it != s.screenshots.end();) {
        // Frames count from 1; frame 0 means the first one.
        if (std::max<uint64_t>(it->first, 1) != frame) {
            ++it;
            continue;
        }
        std::string error;
        if (!Screenshot::writePng(it->second, captureFrame(), error)) s.engine->setFatalError("screenshot: " + error);
        else s.engine->log().write({{"event", "screenshot"}, {"file", it->second}});
        it = s.screenshots.erase(it);
    }
}

Image RenderService::captureFrame() {
    State& s = *s_;
    Image img;
    if (!s.gpu || !s.fbo) return img;
    img.width = s.fboSize.x;
    img.height = s.fboSize.y;
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    std::vector<uint8_t> raw(img.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads from the bottom row up; pictures go from the top.
    const size_t stride = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(raw.data() + stride * static_cast<size_t>(img.height - 1 - y), stride,
                    img.pixels.data() + stride * static_cast<size_t>(y));
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    return img;
}

RenderService::FrameStats RenderService::stats() const noexcept {
    FrameStats f;
    if (!s_->world) return f;
    const auto& w = s_->world->stats();
    f.cameras = w.cameras;
    f.meshes = w.meshes;
    f.sprites = w.sprites;
    f.particles = w.particles;
    f.texts = w.texts;
    f.batchDrawCalls = s_->gpu->batch().drawCalls();
    f.drawCalls = f.meshes + f.batchDrawCalls;
    f.triangles = w.meshTriangles + s_->gpu->batch().triangles();
    f.fragments = s_->countingFragments ? s_->lastFragments : -1;
    f.pictures = w.pictures;
    f.pictureBands = w.pictureBands;
    f.picturesRemade = w.picturesRemade;
    f.keptLayers = w.keptLayers;
    return f;
}

void RenderService::setSavings(bool on) {
    s_->savings = on;
    if (s_->world) {
        s_->world->setStillCache(on);
        s_->world->setMeshDetail(on);
    }
}

bool RenderService::savings() const noexcept { return s_->savings; }

int RenderService::drawStatesPrimed() const noexcept { return s_->primedCount; }

void RenderService::setAntiAliasing(bool on) {
    s_->antiAliasing = on;
    if (s_->world) s_->world->setAntiAliasing(on);
}

bool RenderService::antiAliasing() const noexcept { return s_->antiAliasing; }

void RenderService::setCountingFragments(bool on) {
    State& s = *s_;
    if (!s.gpu) return;
    if (!gl::kCountsFragments) on = false;
    if (on && !s.fragmentQuery) glGenQueries(1, &s.fragmentQuery);
    s.countingFragments = on;
    s.lastFragments = -1;
}

void RenderService::finish() const {
    if (s_->gpu) glFinish();
}

}  // namespace ph
