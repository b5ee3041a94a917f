// Pixel boxes: screen boxes rounded outwards and cut to the frame, overlapping ones joined.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/PixelBoxes.h"

namespace {

constexpr glm::ivec2 kFrame{540, 960};

TEST(PixelBoxesTest, BoxesAreRoundedOutwardsAndCutToTheFrame) {
    struct Case {
        glm::vec4 box;
        std::vector<glm::ivec4> rects;
    };
    const Case cases[] = {
        {{10.5f, 20.2f, 30.1f, 40.9f}, {{10, 20, 31, 41}}},        // every pixel it touches
        {{-5.0f, -7.0f, 12.0f, 9.0f}, {{0, 0, 12, 9}}},            // cut at the bottom left
        {{500.0f, 900.0f, 700.0f, 1200.0f}, {{500, 900, 540, 960}}},  // and at the top right
        {{-1e9f, -1e9f, 1e9f, 1e9f}, {{0, 0, 540, 960}}},           // everywhere
        {{600.0f, 10.0f, 700.0f, 20.0f}, {}},                      // off the frame: gone
        {{1e9f, 1e9f, -1e9f, -1e9f}, {}},                          // nothing drawn: gone
    };
    for (const Case& c : cases) {
        ph::PixelBoxes b;
        b.add(c.box, kFrame);
        EXPECT_EQ(b.rects(), c.rects) << c.box.x << ", " << c.box.y;
    }
}

TEST(PixelBoxesTest, OverlappingBoxesJoinEvenThroughAThirdWhileApartOnesStay) {
    ph::PixelBoxes b;
    b.add({0, 0, 10, 10}, kFrame);
    b.add({100, 100, 110, 110}, kFrame);  // apart from all
    b.add({20, 0, 30, 10}, kFrame);       // apart from the first until the next one joins them
    b.add({5, 5, 25, 8}, kFrame);
    b.add({110, 100, 120, 110}, kFrame);  // touching the apart one's edge: no pixel in common
    b.join();
    std::vector<glm::ivec4> rects = b.rects();
    std::sort(rects.begin(), rects.end(), [](const glm::ivec4& p, const glm::ivec4& q) { return p.x < q.x; });
    const std::vector<glm::ivec4> expected = {{0, 0, 30, 10}, {100, 100, 110, 110}, {110, 100, 120, 110}};
    EXPECT_EQ(rects, expected) << "the box between the first and third overlaps the one joined with them";
}

TEST(PixelBoxesTest, AChainOfBoxesBecomesOneAndNoTwoJoinedBoxesOverlap) {
    // A pet's parts: many small boxes overlapping their neighbours, in no order.
    ph::PixelBoxes b;
    for (int k = 0; k < 60; ++k) {
        const float x = static_cast<float>((k * 37) % 60) * 4.0f;
        b.add({x, 100.0f, x + 6.0f, 110.0f}, kFrame);
    }
    b.add({300, 300, 310, 310}, kFrame);
    b.add({305, 305, 400, 320}, kFrame);
    b.add({390, 100, 395, 318}, kFrame);  // reached only once the one before has joined
    b.join();
    std::vector<glm::ivec4> rects = b.rects();
    std::sort(rects.begin(), rects.end(), [](const glm::ivec4& p, const glm::ivec4& q) { return p.x < q.x; });
    const std::vector<glm::ivec4> expected = {{0, 100, 242, 110}, {300, 100, 400, 320}};
    EXPECT_EQ(rects, expected);
}

TEST(PixelBoxesTest, AScreenBoxReachesAPixelBoxOnlyWhenTheyShareAPixel) {
    const glm::ivec4 rect{10, 10, 20, 20};
    EXPECT_TRUE(ph::PixelBoxes::reaches({15, 15, 16, 16}, rect));
    EXPECT_TRUE(ph::PixelBoxes::reaches({0, 0, 10.5f, 10.5f}, rect));
    EXPECT_FALSE(ph::PixelBoxes::reaches({0, 0, 10, 30}, rect));   // ends where the box begins
    EXPECT_FALSE(ph::PixelBoxes::reaches({20, 10, 30, 20}, rect));  // begins where it ends
}

}  // namespace
