// Smoothing: the still part of the picture is drawn at twice the resolution and averaged down,
// so a slanted edge gets in-between colours, the shapes keep their size, and what moves is
// drawn plainly over it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"
#include "platform/render/StillCache.h"
#include "RenderTestScenes.h"

namespace {

constexpr int kKeptFrames = 3 * ph::StillCache::kRestFrames;

// A white unlit square turned by 30 degrees on black: every edge is slanted.
ph::Value slantedSquare() {
    ph::Value square = rendertest::meshObject("Square", "cube", {1, 1, 1}, "Unlit", {0, 0, 0}, 3.0f);
    square["rotation"] = {0, 0, 30};
    return {{"objects", {rendertest::cameraObject(), square}}};
}

struct Edges {
    int between = 0;   // pixels neither black nor white: the smoothed edge
    long long light = 0;  // all the light in the frame: how much of it the square covers
};

Edges measure(const ph::Image& img) {
    Edges e;
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        const int v = img.pixels[i];
        e.light += v;
        if (v > 8 && v < 247) ++e.between;
    }
    return e;
}

ph::Image draw(bool antiAliasing, bool moving) {
    test::TestGame g(rendertest::drawn());
    ph::RenderService* render = ph::service<ph::RenderService>();
    render->setAntiAliasing(antiAliasing);
    g.loadScene(slantedSquare());
    for (int i = 0; i < kKeptFrames; ++i) {
        // Nudged every frame, the square never comes to rest.
        if (moving) g.find("Square")->transform().setPosition({0.001f * static_cast<float>(i % 2), 0, 0});
        g.step(1);
    }
    return render->captureFrame();
}

TEST(SupersamplerTest, StillEdgesAreSmoothedAndShapesKeepTheirSize) {
    const Edges hard = measure(draw(false, false));
    const Edges smooth = measure(draw(true, false));
    EXPECT_LT(hard.between, 20) << "without smoothing the edge is black or white";
    // The square's outline is about 4 x 260 pixels long; most edge pixels get a shade between.
    EXPECT_GT(smooth.between, 500);
    // Averaging moves no edge: the light in the frame stays within half a percent.
    EXPECT_NEAR(static_cast<double>(smooth.light), static_cast<double>(hard.light), 0.005 * static_cast<double>(hard.light));
}

TEST(SupersamplerTest, WhatMovesIsDrawnPlainly) {
    EXPECT_LT(measure(draw(true, true)).between, 20);
}

TEST(SupersamplerTest, TheSmoothedPictureIsTheSameWithTheSavingsOff) {
    auto drawWith = [](bool savings) {
        test::TestGame g(rendertest::drawn());
        ph::RenderService* render = ph::service<ph::RenderService>();
        render->setSavings(savings);
        g.loadScene(slantedSquare());
        g.step(kKeptFrames);
        return render->captureFrame();
    };
    const ph::Image on = drawWith(true), off = drawWith(false);
    ASSERT_EQ(on.pixels.size(), off.pixels.size());
    EXPECT_EQ(on.pixels, off.pixels);
    EXPECT_GT(measure(off).between, 500);
}

}  // namespace
