// The kept still picture must not change what a player sees: every scene of the build is drawn
// with the savings on and off and the two frames are compared pixel by pixel; a small scene
// shows the picture following a moved mesh, a moved camera and a changed light.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/SourceTree.h"
#include "platform/render/Light.h"
#include "platform/render/RenderService.h"
#include "platform/render/StillCache.h"
#include "RenderTestScenes.h"

namespace {

constexpr int kFrames = 3 * ph::StillCache::kRestFrames;  // long enough for a picture to be kept and used

struct Difference {
    int over = 0;        // pixels where a channel differs by more than the tolerance
    double mean = 0.0;   // mean channel difference over the frame
    int worst = 0;
};

Difference compare(const ph::Image& a, const ph::Image& b, int tolerance) {
    Difference d;
    long long sum = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        int pixelWorst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
            sum += diff;
            pixelWorst = std::max(pixelWorst, diff);
        }
        d.worst = std::max(d.worst, pixelWorst);
        if (pixelWorst > tolerance) ++d.over;
    }
    d.mean = a.pixels.empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(a.pixels.size() / 4 * 3);
    return d;
}

struct Shot {
    ph::Image image;
    ph::RenderService::FrameStats stats;
};

// A build scene after kFrames frames at the fixed frame time (and the fixed seed), so both runs
// reach the same moment of the same animations.
Shot drawScene(const std::string& scene, bool savings) {
    test::TestGame::Options o;
    o.realAssets = true;
    o.render = true;
    test::TestGame g(o);
    ph::RenderService* render = ph::RenderService::get();
    if (!render || !render->drawing()) return {};
    render->setSavings(savings);
    if (!g.loadScene(scene)) return {};
    g.step(kFrames);
    return {render->captureFrame(), render->stats()};
}

std::vector<std::string> buildScenes() {
    std::ifstream in(ph::sourceTreeDir() + "/assets/build.json");
    std::vector<std::string> scenes;
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("scenes"))
        for (const auto& s : j["scenes"]) scenes.push_back(s.get<std::string>());
    return scenes;
}

class StillCacheSceneTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StillCacheSceneTest, TheSceneLooksTheSameWithTheSavingsOnAndOff) {
    const Shot off = drawScene(GetParam(), false);
    const Shot on = drawScene(GetParam(), true);
    ASSERT_EQ(off.image.width, 540);
    ASSERT_EQ(on.image.width, off.image.width);
    ASSERT_EQ(on.image.height, off.image.height);
    // Where a moving mesh touches a still one at exactly the same depth, the two may swap which
    // one shows; nothing else may differ beyond rounding.
    const Difference d = compare(on.image, off.image, 3);
    EXPECT_LE(d.over, on.image.width * on.image.height / 1000) << "worst channel difference " << d.worst;
    EXPECT_LT(d.mean, 0.1);
    // The savings do something: never more meshes drawn than without them.
    EXPECT_LE(on.stats.meshes, off.stats.meshes);
}

INSTANTIATE_TEST_SUITE_P(EveryBuildScene, StillCacheSceneTest, ::testing::ValuesIn(buildScenes()),
                         [](const auto& info) { return info.param; });

// A still floor block, a cube the test moves, a camera and a light.
ph::Value smallRoom() {
    return {{"objects",
             {rendertest::cameraObject({{"clearColor", {0.1, 0.2, 0.3}}}),
              {{"name", "Sun"},
               {"rotation", {40, -30, 0}},
               {"components", {{{"type", "Light"}, {"fields", {{"type", "directional"}, {"intensity", 0.8}}}}}}},
              rendertest::meshObject("Floor", "cube", {0.9, 0.8, 0.6}, "Standard", {0, -3, 0}, 4.0f),
              rendertest::meshObject("Toy", "sphere", {1, 0, 0}, "Standard", {-2, 1, -2}, 1.5f)}}};
}

struct Change {
    const char* what;
    void (*apply)(test::TestGame&);
};

// The small room drawn for kFrames, changed, then drawn for 1 and kFrames more frames (the
// change right away and once the new state has been kept in turn).
std::vector<ph::Image> changedRoom(bool savings, const Change& change) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::RenderService::get();
    render->setSavings(savings);
    g.loadScene(smallRoom());
    std::vector<ph::Image> frames;
    g.step(kFrames);
    frames.push_back(render->captureFrame());
    change.apply(g);
    g.step(1);
    frames.push_back(render->captureFrame());
    g.step(kFrames);
    frames.push_back(render->captureFrame());
    return frames;
}

TEST(StillCacheTest, OnlyWhatMovesIsDrawnOnceThePictureIsKept) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::RenderService::get();
    g.loadScene(smallRoom());
    g.step(kFrames);
    EXPECT_EQ(render->stats().meshes, 0) << "both meshes at rest come from the kept picture";
    // A toy that keeps moving is drawn every frame over a picture of the floor alone.
    for (int i = 0; i < 4; ++i) {
        g.find("Toy")->transform().setPosition({-2.0f + 0.3f * static_cast<float>(i), 1, -2});
        g.step(1);
    }
    EXPECT_EQ(render->stats().meshes, 1);
    render->setSavings(false);
    g.step(1);
    EXPECT_EQ(render->stats().meshes, 2) << "with the savings off every mesh is drawn";
}

TEST(StillCacheTest, AMovedMeshCameraOrLightLooksAsWithoutTheSavings) {
    const Change changes[] = {
        {"toy moved", [](test::TestGame& g) { g.find("Toy")->transform().setPosition({2, 0.5f, -2}); }},
        {"floor moved", [](test::TestGame& g) { g.find("Floor")->transform().setPosition({0, -4, 0}); }},
        {"camera moved", [](test::TestGame& g) { g.find("Main Camera")->transform().setPosition({1, 1, -11}); }},
        {"light dimmed", [](test::TestGame& g) { g.component<ph::Light>("Sun")->intensity = 0.2f; }},
        {"floor hidden", [](test::TestGame& g) { g.find("Floor")->setActive(false); }},
    };
    for (const Change& c : changes) {
        const std::vector<ph::Image> on = changedRoom(true, c), off = changedRoom(false, c);
        ASSERT_EQ(on.size(), off.size());
        for (size_t i = 0; i < on.size(); ++i) {
            ASSERT_EQ(on[i].pixels.size(), off[i].pixels.size());
            const Difference d = compare(on[i], off[i], 3);
            EXPECT_EQ(d.over, 0) << c.what << ", frame " << i << ", worst " << d.worst;
        }
        EXPECT_NE(on[0].pixels, on[2].pixels) << c.what << " shows";
    }
}

}  // namespace
