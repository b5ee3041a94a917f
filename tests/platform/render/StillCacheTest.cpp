// The kept still picture must not change what a player sees: every scene of the build is drawn
// with the savings on and off and the two frames are compared pixel by pixel; a small scene
// shows the picture following a moved mesh, a moved camera and a changed light.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RenderTestScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SourceTree.h"
#include "platform/render/Canvas.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screenshot.h"
#include "platform/render/StillCache.h"
#include "platform/widgets/SpriteWidget.h"
#include "support/WidgetScene.h"

namespace {

constexpr int kFrames = 3 * ph::StillCache::kRestFrames;  // long enough for a picture to be kept and used

constexpr int kBlock = 8;  // side of the squares in which differences are counted for patches

struct Difference {
    int over = 0;        // pixels matched by no pixel within `reach` of the other frame
    int densest = 0;     // most such pixels in one 8x8 square: a patch, not a thin line
    double mean = 0.0;   // mean channel difference over the frame, pixel for pixel
    int worst = 0;
};

int channelDifference(const ph::Image& a, size_t i, const ph::Image& b, size_t j) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.pixels[i + c]) - int(b.pixels[j + c])));
    return worst;
}

// True when pixel (x, y) of `a` has a match in `b` within `reach` pixels.
bool matched(const ph::Image& a, const ph::Image& b, int x, int y, int reach, int tolerance) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= b.width || v >= b.height) continue;
            const size_t j = (static_cast<size_t>(v) * static_cast<size_t>(b.width) + static_cast<size_t>(u)) * 4;
            if (channelDifference(a, i, b, j) <= tolerance) return true;
        }
    return false;
}

// Pixel by pixel; with reach 1 an outline may move by one pixel (which colour an edge pixel takes
// when a rounder or coarser outline crosses it), which no eye can tell.
Difference compare(const ph::Image& a, const ph::Image& b, int tolerance, int reach = 0) {
    Difference d;
    long long sum = 0;
    const int blocksX = (a.width + kBlock - 1) / kBlock;
    std::vector<int> blocks(static_cast<size_t>(blocksX) * static_cast<size_t>((a.height + kBlock - 1) / kBlock), 0);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            const int diff = channelDifference(a, i, b, i);
            for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
            d.worst = std::max(d.worst, diff);
            if (diff > tolerance && (!matched(a, b, x, y, reach, tolerance) || !matched(b, a, x, y, reach, tolerance))) {
                ++d.over;
                int& block = blocks[static_cast<size_t>(y / kBlock * blocksX + x / kBlock)];
                d.densest = std::max(d.densest, ++block);
            }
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
    ph::RenderService* render = ph::service<ph::RenderService>();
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
    ASSERT_GT(off.image.width, 0);
    ASSERT_EQ(on.image.width, off.image.width);
    ASSERT_EQ(on.image.height, off.image.height);
    // Small round meshes have coarser outlines (within half a pixel of the finest), and where a
    // moving mesh touches a still one at exactly the same depth the two may swap which one
    // shows. So outlines may move: a pixel counts as changed only when nothing within a pixel
    // of it in the other frame has its colour. Where two round parts cross at a shallow angle
    // their meeting line moves further, but it stays a thin line; what an eye would notice (a
    // part missing, moved, recoloured, or a shading change) fills whole patches.
    const Difference d = compare(on.image, off.image, 3, 1);
    if (d.over > 0) {
        // Both pictures beside each other for whoever looks into a failure.
        std::string error;
        const std::string base = ::testing::TempDir() + "pethouse-savings-" + GetParam();
        ph::Screenshot::writePng(base + "-on.png", on.image, error);
        ph::Screenshot::writePng(base + "-off.png", off.image, error);
        ph::Image marks = off.image;  // what differs beyond an edge in white over a darkened picture
        for (int y = 0; y < marks.height; ++y)
            for (int x = 0; x < marks.width; ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(marks.width) + static_cast<size_t>(x)) * 4;
                const bool differs = !matched(on.image, off.image, x, y, 1, 3) || !matched(off.image, on.image, x, y, 1, 3);
                for (size_t c = 0; c < 3; ++c)
                    marks.pixels[i + c] = differs ? 255 : static_cast<uint8_t>(marks.pixels[i + c] / 4);
            }
        ph::Screenshot::writePng(base + "-marks.png", marks, error);
        std::printf("pictures: %s-on.png, %s-off.png\n", base.c_str(), base.c_str());
    }
    EXPECT_LE(d.over, on.image.width * on.image.height / 100) << "worst channel difference " << d.worst;
    EXPECT_LE(d.densest, kBlock * kBlock / 2) << d.over << " pixels changed";
    EXPECT_LT(d.mean, 0.5);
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
    ph::RenderService* render = ph::service<ph::RenderService>();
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
    ph::RenderService* render = ph::service<ph::RenderService>();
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

// The toy rests `rest` frames at a new place, again and again: what the pictures cost, and
// every frame with the savings on and off.
struct Restless {
    int whole = 0, bands = 0;  // pictures drawn whole, bands drawn of pictures built in bands
    std::vector<ph::Image> frames;
};

Restless restAndMove(bool savings, int rest, int visits) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    render->setSavings(savings);
    g.loadScene(smallRoom());
    g.step(kFrames);  // one picture, floor and toy
    Restless r;
    for (int v = 0; v < visits; ++v) {
        g.find("Toy")->transform().setPosition({-2.0f + 0.5f * static_cast<float>(v % 4), 1, -2});
        for (int f = 0; f < rest; ++f) {
            g.step(1);
            r.whole += render->stats().pictures;
            r.bands += render->stats().pictureBands;
            if (f % 3 == 0) r.frames.push_back(render->captureFrame());
        }
    }
    return r;
}

TEST(StillCacheTest, AMeshRestingAndMovingAgainAndAgainDoesNotRedrawThePictureEachTime) {
    // Short rests: after it first left the picture the toy needs twice the rest to join
    // again, so the floor's picture (drawn whole once, when the toy first left) stays.
    const Restless shortRests = restAndMove(true, ph::StillCache::kRestFrames + 5, 10);
    EXPECT_EQ(shortRests.whole, 1);
    EXPECT_EQ(shortRests.bands, 0);
    // Longer rests: the toy joins in a picture built a band a frame, and when it moves the
    // floor's picture from before comes back: nothing more is drawn whole. Each time it left
    // it must rest twice as long (20, 40, 80 frames): it joins on the first two visits only.
    const int rest = 4 * ph::StillCache::kRestFrames + ph::StillCache::kBands + 5;
    const Restless longRests = restAndMove(true, rest, 3);
    EXPECT_EQ(longRests.whole, 1);
    EXPECT_EQ(longRests.bands, 2 * ph::StillCache::kBands);
    const Restless off = restAndMove(false, rest, 3);
    ASSERT_EQ(longRests.frames.size(), off.frames.size());
    for (size_t i = 0; i < off.frames.size(); ++i) {
        const Difference d = compare(longRests.frames[i], off.frames[i], 3);
        EXPECT_EQ(d.over, 0) << "frame " << 3 * i << ", worst " << d.worst;
    }
}

// The toy comes to rest at `at` after moving every frame while the floor's picture was kept, so
// its picture is built in bands.
struct Joined {
    std::vector<ph::Image> frames;  // every frame while it rests
    std::vector<size_t> during;     // those that drew a band
    int whole = 0, bands = 0;
};

Joined toyJoins(bool savings) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    render->setSavings(savings);
    g.loadScene(smallRoom());
    for (int i = 0; i < kFrames; ++i) {
        g.find("Toy")->transform().setPosition({-2.0f + 0.1f * static_cast<float>(i), 1, -2});
        g.step(1);
    }
    Joined j;
    g.find("Toy")->transform().setPosition({1.5f, 0.5f, -2.0f});
    for (int i = 0; i < kFrames; ++i) {
        g.step(1);
        j.whole += render->stats().pictures;
        j.bands += render->stats().pictureBands;
        if (render->stats().pictureBands > 0) j.during.push_back(j.frames.size());
        j.frames.push_back(render->captureFrame());
    }
    return j;
}

TEST(StillCacheTest, APictureBuiltInBandsMatchesOneDrawnWholeAndTheFramesMeanwhileMatchTheSavingsOff) {
    // With the savings off the same picture is drawn whole, every frame.
    const Joined banded = toyJoins(true), off = toyJoins(false);
    EXPECT_EQ(banded.whole, 0) << "the floor's picture stayed right: nothing drawn whole";
    EXPECT_EQ(banded.bands, ph::StillCache::kBands);
    ASSERT_EQ(banded.during.size(), static_cast<size_t>(ph::StillCache::kBands));
    ASSERT_EQ(off.frames.size(), banded.frames.size());
    for (size_t i = 0; i < off.frames.size(); ++i) {
        const Difference d = compare(banded.frames[i], off.frames[i], 3);
        EXPECT_EQ(d.over, 0) << "frame " << i << " of the rest, worst " << d.worst;
    }
    // While the bands are drawn the toy is drawn live (plainly); once it joined, smoothed.
    EXPECT_NE(banded.frames[banded.during.front()].pixels, banded.frames.back().pixels);
}

// A view's first picture is drawn whole and plainly once the view has rested a couple of frames
// (no dearer than one of the frames drawn live until then, which it ends); the smoothed picture
// is then built in bands and takes its place.
TEST(StillCacheTest, AViewsFirstPictureIsDrawnPlainlyAtOnceThenSmoothedInBands) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    g.loadScene(smallRoom());
    int whole = 0, bands = 0;
    std::vector<int> live;  // meshes drawn in a frame without picture work (drawn live)
    std::vector<ph::Image> frames;
    for (int i = 0; i < kFrames; ++i) {
        g.step(1);
        whole += render->stats().pictures;
        bands += render->stats().pictureBands;
        live.push_back(render->stats().pictureBands > 0 ? 0 : render->stats().meshes);
        frames.push_back(render->captureFrame());
    }
    EXPECT_EQ(whole, 1) << "the plain picture";
    EXPECT_EQ(bands, ph::StillCache::kBands) << "the smoothed one";
    EXPECT_GE(live.front(), 2) << "the first frames are drawn live";
    const size_t plain = ph::StillCache::kFirstRest + 1;  // the frame after the plain picture's
    for (size_t i = plain; i < live.size(); ++i) EXPECT_EQ(live[i], 0) << "frame " << i << ": a picture is shown";
    // Only edges differ: smoothed ones replace the plain ones.
    const Difference d = compare(frames[plain], frames.back(), 3);
    EXPECT_GT(d.over, 0);
    EXPECT_LT(d.over, frames.back().width * frames.back().height / 50) << "the same room";
    // The camera moves: its new view gets a plain picture as soon.
    g.find("Main Camera")->transform().setPosition({1, 1, -11});
    whole = 0;
    for (int i = 0; i <= ph::StillCache::kFirstRest; ++i) {
        g.step(1);
        whole += render->stats().pictures;
    }
    EXPECT_EQ(whole, 1);
    g.step(1);
    EXPECT_EQ(render->stats().meshes, 0);
}

// When the toy leaves the only picture there is, the new one is made from it: only the toy's
// box is drawn again, and the frame is the one drawn without the savings.
TEST(StillCacheTest, APictureThatBrokeIsMadeAgainOnlyWhereTheMeshLeft) {
    std::vector<ph::Image> frames;
    for (bool savings : {true, false}) {
        test::TestGame g(rendertest::drawn());
        ph::RenderService* render = ph::service<ph::RenderService>();
        render->setSavings(savings);
        g.loadScene(smallRoom());
        g.step(kFrames);
        g.find("Toy")->transform().setPosition({2, 0.5f, -2});
        g.step(1);
        if (savings) {
            EXPECT_EQ(render->stats().pictures, 1);
            EXPECT_EQ(render->stats().picturesRemade, 1);
            // The toy live; the floor only if it reaches the toy's old box (here it does not).
            EXPECT_EQ(render->stats().meshes, 1);
        }
        frames.push_back(render->captureFrame());
    }
    const Difference d = compare(frames[0], frames[1], 3);
    EXPECT_EQ(d.over, 0) << "worst " << d.worst;
}

// The small room with a still star sprite behind the toy's path and a still button over it:
// both are kept with the picture while the toy is away, and drawn live while it passes.
ph::Value roomWithSpriteAndButton() {
    ph::Value room = smallRoom();
    room["objects"][3]["position"] = {-2.5, 0, 0};
    room["objects"][3]["components"][0]["fields"]["mesh"] = "cube";  // one mesh, whatever the savings
    room["objects"].push_back({{"name", "Star"},
                               {"position", {1, 0.5, 2}},
                               {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "deco-star"}, {"size", {2, 2}}}}}}}});
    const ph::Value ui = test::ui::scene({test::ui::object(
        "Button", {0, 0}, {test::ui::component("SpriteWidget", {{"size", {120, 120}}, {"sprite", "play-btn"}})})});
    room["objects"].push_back(ui["objects"][0]);
    return room;
}

struct Sweep {
    std::vector<ph::Image> frames;
    std::vector<int> drawCalls;
};

// At rest for kFrames, then the toy crosses the screen under the star and the button.
Sweep sweepToy(bool savings) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    render->setSavings(savings);
    g.loadScene(roomWithSpriteAndButton());
    g.step(kFrames);
    Sweep s;
    for (int i = 0; i <= 20; ++i) {
        g.find("Toy")->transform().setPosition({-2.5f + 0.25f * static_cast<float>(i), 0.2f, 0});
        g.step(1);
        s.frames.push_back(render->captureFrame());
        s.drawCalls.push_back(render->stats().drawCalls);
    }
    return s;
}

TEST(StillCacheTest, StillSpritesAndButtonsKeptWithThePictureLookTheSameAsWhatMovesPasses) {
    const Sweep on = sweepToy(true), off = sweepToy(false);
    ASSERT_EQ(on.frames.size(), off.frames.size());
    for (size_t i = 0; i < on.frames.size(); ++i) {
        const Difference d = compare(on.frames[i], off.frames[i], 3);
        EXPECT_EQ(d.over, 0) << "frame " << i << " of the sweep, worst " << d.worst;
    }
    // Far from the button the star and the button come with the picture (composed again in the
    // first frame, when the toy left it): only the toy is drawn.
    EXPECT_LT(on.drawCalls[2], off.drawCalls[2]);
    EXPECT_EQ(on.drawCalls[2], 1);
    // Under the button (the middle of the screen) the button is drawn live over the toy.
    EXPECT_GT(on.drawCalls[10], 1);
}

// Everything that can be drawn over the kept picture, moving along its own path across many
// frames and then gone: a mesh, a sprite, particles, a widget, a GUI draw and an overlay draw;
// on the way a full-screen backdrop hides it all for a few frames, and after it a camera over
// the canvas draws a badge for a few more.
// The frame's own pixels are kept between frames and only what was drawn over the picture is
// copied back, so a box missed there would leave a trail behind the mover.
struct Trail {
    std::vector<ph::Image> frames;
    long long fragments = 0;  // over the moving frames
};

ph::SpriteDraw squareDraw(float x, float y, float side, ph::Color color) {
    ph::SpriteDraw d;
    d.sprite = "play-btn";
    d.rect = {x, y, side, side};
    d.color = color;
    return d;
}

Trail moversOverThePicture(bool savings) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    render->setSavings(savings);
    render->setCountingFragments(true);
    ph::Value room = roomWithSpriteAndButton();
    room["objects"].push_back({{"name", "Spark"},
                               {"position", {-3, -2, 1}},
                               {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "deco-star"}, {"size", {1, 1}}}}}}}});
    room["objects"].push_back(
        {{"name", "Fizz"},
         {"position", {2, -2, 0}},
         {"components",
          {{{"type", "ParticleSystem"}, {"fields", {{"rate", 30}, {"speed", {3, 4}}, {"lifetime", {0.3, 0.5}}}}}}}});
    // A camera over the canvas (as a transition's) shows a badge of its own for a few frames.
    room["objects"][0]["components"][0]["fields"]["cullingMask"] = 1;
    ph::Value over = rendertest::cameraObject(
        {{"depth", 5}, {"clear", "depth"}, {"cullingMask", 1 << 5}, {"orthographic", true}, {"overCanvas", true}});
    over["name"] = "Over Camera";
    over["tag"] = "Untagged";
    room["objects"].push_back(over);
    ph::Value badge = rendertest::meshObject("Badge", "cube", {0.0, 0.0, 1.0}, "Unlit", {1, 1, 0}, 2.0f);
    badge["layer"] = 5;
    room["objects"].push_back(badge);
    for (ph::Value& o : room["objects"])
        if (o["name"] == "UI Root") o["children"].push_back(test::ui::object(
        "Slider", {-200, -300}, {test::ui::component("SpriteWidget", {{"size", {80, 80}}, {"sprite", "play-btn"}})}));
    g.loadScene(room);
    ph::GameObject* overCamera = g.find("Over Camera");
    overCamera->setActive(false);
    g.step(kFrames);  // the floor, the star and the button are kept by now
    ph::GameObject* toy = g.find("Toy");
    ph::GameObject* spark = g.find("Spark");
    ph::GameObject* slider = g.find("Slider");
    Trail t;
    for (int i = 0; i < 28; ++i) {
        const float f = static_cast<float>(i);
        const bool moving = i < 16;  // then all of it goes, and where it was must come back
        toy->transform().setPosition({-2.5f + 0.3f * f, moving ? 0.2f : 9.0f, 0});
        spark->transform().setPosition({-3.0f + 0.4f * f, -2.0f + 0.2f * f, 1});
        spark->setActive(moving);
        slider->transform().setPosition({-200.0f + 25.0f * f, -300.0f, 0});
        slider->setActive(moving);
        if (i == 16) g.component<ph::ParticleSystem>("Fizz")->stop(true);
        overCamera->setActive(i >= 22 && i < 25);
        if (i >= 8 && i < 11) {
            // A full-screen backdrop for a few frames (a loading cover): the world is not drawn
            // under it, so the frame after it must begin from the whole picture again.
            ph::SpriteDraw cover = squareDraw(-10.0f, -10.0f, 2000.0f, {1, 1, 1, 1});
            cover.sprite = "fairy-sky";
            ph::Canvas::get()->drawSprite(ph::CanvasLayer::Gui, cover);
        }
        if (moving) {
            ph::Canvas::get()->drawSprite(ph::CanvasLayer::Gui, squareDraw(40.0f + 20.0f * f, 700.0f - 10.0f * f, 60, {1, 1, 1, 1}));
            ph::Canvas::get()->drawSprite(ph::CanvasLayer::Overlay, squareDraw(400.0f - 15.0f * f, 100.0f + 30.0f * f, 50, {1, 0.5f, 0.5f, 0.8f}));
        }
        g.step(1);
        t.frames.push_back(render->captureFrame());
        if (moving) t.fragments += render->stats().fragments;
    }
    return t;
}

TEST(StillCacheTest, WhatMovesOverTheKeptPictureLeavesNoTrail) {
    const Trail on = moversOverThePicture(true), off = moversOverThePicture(false);
    ASSERT_EQ(on.frames.size(), off.frames.size());
    for (size_t i = 0; i < on.frames.size(); ++i) {
        ASSERT_EQ(on.frames[i].pixels.size(), off.frames[i].pixels.size());
        const bool afterBackdrop = i >= 11 && i < 22;
        const Difference d = compare(on.frames[i], off.frames[i], 3, afterBackdrop ? 1 : 0);
        if (!afterBackdrop) {
            EXPECT_EQ(d.over, 0) << "frame " << i << " of the movers, worst " << d.worst;
        } else {
            // Under the backdrop the world is not drawn, so its meshes are at rest again only
            // 10 frames later: until then the still room's outlines are plain, not smoothed (a
            // thin line); what was left behind would fill patches.
            EXPECT_LE(d.over, 1000) << "frame " << i << " of the movers, worst " << d.worst;
            EXPECT_LE(d.densest, kBlock * kBlock / 4) << "frame " << i << " of the movers";
        }
    }
    EXPECT_NE(on.frames[3].pixels, on.frames[8].pixels) << "the movers show";
    EXPECT_NE(on.frames[23].pixels, on.frames[26].pixels) << "the badge over the canvas shows";
    // The kept picture is in use all along: far fewer pixels drawn than without it.
    EXPECT_LT(on.fragments * 2, off.fragments);
}

// A large still button and a small one that pulses every frame, away from each other: the
// pulse is drawn live inside its own box, the still button stays in the kept picture.
struct PulseRun {
    std::vector<ph::Image> frames;
    long long fragments = 0;  // of the last frame
};

PulseRun pulseButton(bool savings, bool overCover) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    render->setSavings(savings);
    render->setCountingFragments(true);
    ph::Value room = smallRoom();
    std::vector<ph::Value> widgets;
    if (overCover)
        widgets.push_back(test::ui::object("Backdrop", {0, 0}, {test::ui::component("SpriteWidget", {{"size", {4000, 4000}}, {"sprite", "fairy-sky"}})}));
    widgets.push_back(test::ui::object("Still", {0, 300}, {test::ui::component("SpriteWidget", {{"size", {300, 300}}, {"sprite", "play-btn"}})}));
    widgets.push_back(test::ui::object("Pulse", {-150, -350}, {test::ui::component("SpriteWidget", {{"size", {60, 60}}, {"sprite", "play-btn"}})}));
    const ph::Value ui = test::ui::scene(widgets);
    room["objects"].push_back(ui["objects"][0]);
    g.loadScene(room);
    PulseRun run;
    for (int i = 0; i < kFrames; ++i) {
        g.component<ph::SpriteWidget>("Pulse")->color.a = 0.5f + 0.5f * static_cast<float>(i % 2);
        g.step(1);
        if (i % 10 == 9) run.frames.push_back(render->captureFrame());
    }
    run.fragments = render->stats().fragments;
    return run;
}

TEST(StillCacheTest, APulsingButtonIsDrawnLiveAloneWhileTheStillOnesStayKept) {
    for (bool overCover : {false, true}) {
        const PulseRun on = pulseButton(true, overCover), off = pulseButton(false, overCover);
        ASSERT_EQ(on.frames.size(), off.frames.size());
        for (size_t i = 0; i < on.frames.size(); ++i) {
            const Difference d = compare(on.frames[i], off.frames[i], 3);
            EXPECT_EQ(d.over, 0) << "cover " << overCover << ", frame " << i << ", worst " << d.worst;
        }
        // Only the pulsing button's box is drawn again: far fewer than the still button's pixels.
        EXPECT_GT(off.fragments, 300 * 300) << "cover " << overCover;
        EXPECT_LT(on.fragments, 20000) << "cover " << overCover;
    }
}

// Two still buttons far apart; one turns darker once and stays so: the kept layer is put
// together again only around it, and every frame matches the savings off.
struct Recolour {
    ph::Image before;
    std::vector<ph::Image> frames;
    int keptLayers = 0;
    long long fragments = 0;  // of the frame that put the layer together again
};

Recolour recolourButton(bool savings) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    render->setSavings(savings);
    render->setCountingFragments(true);
    ph::Value room = smallRoom();
    const ph::Value ui = test::ui::scene(
        {test::ui::object("Big", {0, 250}, {test::ui::component("SpriteWidget", {{"size", {400, 400}}, {"sprite", "play-btn"}})}),
         test::ui::object("Small", {-150, -350}, {test::ui::component("SpriteWidget", {{"size", {60, 60}}, {"sprite", "play-btn"}})})});
    room["objects"].push_back(ui["objects"][0]);
    g.loadScene(room);
    g.step(kFrames + 10);
    Recolour r;
    r.before = render->captureFrame();
    g.component<ph::SpriteWidget>("Small")->color = ph::Color{0.5f, 0.5f, 0.5f, 1.0f};
    for (int i = 0; i < kFrames; ++i) {
        g.step(1);
        if (render->stats().keptLayers > 0) {
            ++r.keptLayers;
            r.fragments = render->stats().fragments;
        }
        r.frames.push_back(render->captureFrame());
    }
    return r;
}

TEST(StillCacheTest, AKeptButtonThatChangesIsPutBackIntoTheKeptLayerAloneAndLooksTheSame) {
    const Recolour on = recolourButton(true), off = recolourButton(false);
    ASSERT_EQ(on.frames.size(), off.frames.size());
    for (size_t i = 0; i < on.frames.size(); ++i) {
        const Difference d = compare(on.frames[i], off.frames[i], 3);
        EXPECT_EQ(d.over, 0) << "frame " << i << ", worst " << d.worst;
    }
    // Put together again when the button left the layer and when it came back after its rest.
    EXPECT_EQ(on.keptLayers, 2);
    EXPECT_LT(on.fragments, 400 * 400) << "the big button is not drawn again";
    EXPECT_NE(on.before.pixels, on.frames.back().pixels) << "the darker button shows";
}

// A backdrop over the whole frame (an opaque sprite, as a loading cover) hides the world, which
// is then not drawn at all; a see-through one hides nothing.
TEST(StillCacheTest, AWorldUnderAFullScreenBackdropIsNotDrawn) {
    for (const char* sprite : {"fairy-sky", "rounded-rect"}) {
        std::vector<ph::Image> frames;
        std::vector<int> meshes;
        for (bool savings : {false, true}) {
            test::TestGame g(rendertest::drawn());
            ph::RenderService* render = ph::service<ph::RenderService>();
            render->setSavings(savings);
            ph::Value room = smallRoom();
            const ph::Value ui = test::ui::scene({test::ui::object(
                "Backdrop", {0, 0}, {test::ui::component("SpriteWidget", {{"size", {4000, 4000}}, {"sprite", sprite}})})});
            room["objects"].push_back(ui["objects"][0]);
            g.loadScene(room);
            g.step(3);
            frames.push_back(render->captureFrame());
            meshes.push_back(render->stats().meshes);
        }
        EXPECT_EQ(frames[0].pixels, frames[1].pixels) << sprite;
        EXPECT_EQ(meshes[0], 2) << sprite;
        EXPECT_EQ(meshes[1], std::string(sprite) == "fairy-sky" ? 0 : 2) << sprite;
    }
}

}  // namespace
