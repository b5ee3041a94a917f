// Mipmap levels are made on the CPU: each is half the size of the one before, every pixel the
// area average of what it covers, down to 1x1, and all of them reach the GL texture.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

ph::Image filled(int w, int h, glm::u8vec4 (*colour)(int x, int y)) {
    ph::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::u8vec4 c = colour(x, y);
            img.pixels.insert(img.pixels.end(), {c.x, c.y, c.z, c.w});
        }
    return img;
}

TEST(TextureTest, HalvingAveragesTheAreaEachPixelCovers) {
    // A 4x2 picture: left half black, right half white, the top row half transparent.
    const ph::Image img = filled(4, 2, [](int x, int y) {
        const uint8_t v = x < 2 ? 0 : 200;
        return glm::u8vec4(v, v, v, y == 0 ? 100 : 200);
    });
    const ph::Image half = ph::Texture::halve(img);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0), glm::u8vec4(0, 0, 0, 150));
    EXPECT_EQ(half.at(1, 0), glm::u8vec4(200, 200, 200, 150));
}

TEST(TextureTest, OddSizesWeighEveryPixelAlike) {
    struct Case {
        int w, h, outW, outH;
    };
    for (const Case c : {Case{3, 1, 1, 1}, Case{5, 3, 2, 1}, Case{1, 7, 1, 3}, Case{1, 1, 1, 1}}) {
        // A uniform picture stays uniform at any size: no pixel is dropped or counted twice.
        const ph::Image flat = ph::Texture::halve(filled(c.w, c.h, [](int, int) { return glm::u8vec4(90, 60, 30, 255); }));
        ASSERT_EQ(flat.width, c.outW) << c.w << "x" << c.h;
        ASSERT_EQ(flat.height, c.outH) << c.w << "x" << c.h;
        for (int y = 0; y < flat.height; ++y)
            for (int x = 0; x < flat.width; ++x) EXPECT_EQ(flat.at(x, y), glm::u8vec4(90, 60, 30, 255)) << c.w << "x" << c.h;
    }
    // Three pixels into one: each counts a third.
    const ph::Image three = ph::Texture::halve(filled(3, 1, [](int x, int) {
        return glm::u8vec4(static_cast<uint8_t>(x * 90), 0, 0, 255);
    }));
    EXPECT_EQ(three.at(0, 0), glm::u8vec4(90, 0, 0, 255));
}

TEST(TextureTest, UploadGivesEveryLevelDownToOnePixel) {
    test::TestGame g(rendertest::drawn());  // for the GL context
    const ph::Image img = filled(8, 4, [](int x, int) { return glm::u8vec4(x < 4 ? 0 : 255, 0, 0, 255); });
    ph::Texture t;
    t.upload(img, true);
    t.bind(0);
    GLint maxLevel = -1, w = 0, h = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 3);  // 8x4, 4x2, 2x1, 1x1
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    uint8_t last[4] = {};
    glGetTexImage(GL_TEXTURE_2D, 3, GL_RGBA, GL_UNSIGNED_BYTE, last);
    EXPECT_NEAR(last[0], 128, 1);  // half red, half black
    // Level 0 keeps the picture's rows from the top as GL's rows from the bottom.
    const ph::Image tall = filled(1, 2, [](int, int y) { return glm::u8vec4(y == 0 ? 255 : 0, 0, 0, 255); });
    t.upload(tall, false);
    uint8_t rows[8] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    EXPECT_EQ(rows[0], 0);    // GL's bottom row: the picture's bottom
    EXPECT_EQ(rows[4], 255);  // GL's top row: the picture's top
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 0);
}

}  // namespace
