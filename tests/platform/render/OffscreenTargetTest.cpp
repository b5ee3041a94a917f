// An off-screen target keeps what is drawn into it and copies it out exactly, inside a box or
// whole, and is made again at a new size.
#include <gtest/gtest.h>

#include <array>

#include "RenderTestScenes.h"
#include "platform/render/Gl.h"
#include "platform/render/OffscreenTarget.h"

namespace {

void clearTo(float r, float g, float b, float depth) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClearDepth(depth);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
}

std::array<uint8_t, 4> pixelAt(unsigned fbo, int x, int y) {
    std::array<uint8_t, 4> p{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

float depthAt(unsigned fbo, int x, int y) {
    float d = -1.0f;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    return d;
}

TEST(OffscreenTargetTest, CopiesColourAndDepthWholeOrInsideABox) {
    test::TestGame g(rendertest::drawn());  // for the context
    ph::OffscreenTarget a, b;
    a.bind({16, 8});
    clearTo(1, 0, 0, 0.25f);
    b.bind({16, 8});
    clearTo(0, 0, 1, 1.0f);
    ph::OffscreenTarget::copy(a.framebuffer(), b.framebuffer(), {4, 2, 8, 6}, true);
    EXPECT_EQ(pixelAt(b.framebuffer(), 5, 3), (std::array<uint8_t, 4>{255, 0, 0, 255})) << "inside the box";
    EXPECT_NEAR(depthAt(b.framebuffer(), 5, 3), 0.25f, 1e-4f);
    EXPECT_EQ(pixelAt(b.framebuffer(), 9, 3), (std::array<uint8_t, 4>{0, 0, 255, 255})) << "outside the box";
    EXPECT_NEAR(depthAt(b.framebuffer(), 9, 3), 1.0f, 1e-4f);
    b.copyFrom(a.framebuffer(), a.size());
    EXPECT_EQ(pixelAt(b.framebuffer(), 15, 7), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_NEAR(depthAt(b.framebuffer(), 15, 7), 0.25f, 1e-4f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(OffscreenTargetTest, IsMadeAgainAtANewSizeAndAfterRelease) {
    test::TestGame g(rendertest::drawn());
    ph::OffscreenTarget colourOnly(false);
    EXPECT_EQ(colourOnly.framebuffer(), 0u);
    colourOnly.bind({8, 8});
    colourOnly.bind({32, 4});
    EXPECT_EQ(colourOnly.size(), glm::ivec2(32, 4));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    clearTo(0, 1, 0, 1.0f);
    EXPECT_EQ(pixelAt(colourOnly.framebuffer(), 31, 3), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    colourOnly.release();
    EXPECT_EQ(colourOnly.framebuffer(), 0u);
    EXPECT_EQ(colourOnly.size(), glm::ivec2(0, 0));
    colourOnly.bind({4, 4});
    EXPECT_NE(colourOnly.framebuffer(), 0u);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A layer over a picture: colour of its own, the picture's depth. Copies out carry that depth,
// copies in leave it alone, and a new size lets go of it.
TEST(OffscreenTargetTest, ATargetWithoutDepthCanUseAnotherTargetsDepth) {
    test::TestGame g(rendertest::drawn());
    ph::OffscreenTarget picture, layer(false), frame;
    picture.bind({16, 8});
    clearTo(1, 0, 0, 0.25f);
    frame.bind({16, 8});
    clearTo(0, 0, 1, 1.0f);
    layer.copyFrom(picture.framebuffer(), picture.size());
    layer.borrowDepth(picture);
    EXPECT_EQ(layer.depthTexture(), 0u) << "no depth of its own";
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_NEAR(depthAt(layer.framebuffer(), 3, 3), 0.25f, 1e-4f);
    // What is drawn over the layer is tested against the picture's depth and writes none of it.
    layer.bind({16, 8});
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 8);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(pixelAt(picture.framebuffer(), 3, 3), (std::array<uint8_t, 4>{255, 0, 0, 255})) << "the picture's colour is its own";
    layer.copyTo(frame.framebuffer());
    EXPECT_EQ(pixelAt(frame.framebuffer(), 3, 3), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(frame.framebuffer(), 12, 3), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_NEAR(depthAt(frame.framebuffer(), 12, 3), 0.25f, 1e-4f) << "the picture's depth came along";
    ph::OffscreenTarget::copy(layer.framebuffer(), frame.framebuffer(), {0, 0, 16, 8}, true);
    EXPECT_NEAR(depthAt(frame.framebuffer(), 1, 1), 0.25f, 1e-4f);
    // At another size the picture's depth no longer fits: the layer is colour alone again.
    layer.bind({32, 8});
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    frame.bind({32, 8});
    clearTo(0, 0, 1, 1.0f);
    layer.copyTo(frame.framebuffer());
    EXPECT_NEAR(depthAt(frame.framebuffer(), 1, 1), 1.0f, 1e-4f) << "no depth copied";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
