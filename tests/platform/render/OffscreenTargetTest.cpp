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

}  // namespace
