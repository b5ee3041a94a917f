// The fairy game's scenery: it opens behind shrinking squares seen through a camera of their
// own (the play camera stays put), clouds drift on two bands that follow the play camera, and the
// game-over screen carries the star ring over the score, drawn over the card by its own camera.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"
#include "transitions/CloudAnimation.h"
#include "transitions/RotateStars.h"
#include "transitions/SmallShapeTransition.h"

using test::TestGame;

namespace {

// Checks how the fairy scene itself is put together, so each test loads it by name with the real
// assets instead of building a small scene. The opening is run to its end, because the squares
// have to disappear and leave the play camera where it was. The clouds and the star ring are read
// straight after loading, without a step: parents, layers and positions are enough there.
TestGame::Options realGame() {
    TestGame::Options o;
    o.realAssets = true;
    return o;
}

TEST(FairySceneryTest, TheGameOpensBehindSquaresThatShrinkAwayOverTheMenu) {
    TestGame g(realGame());
    ASSERT_TRUE(g.loadScene("FairyGame"));
    const glm::vec3 play = ph::Camera::main()->transform().position();
    g.step();
    auto* squares = g.component<game::SmallShapeTransition>("Transition");
    ASSERT_NE(squares, nullptr);
    EXPECT_EQ(squares->cubeList.size(), 144u);
    const ph::Camera* view = squares->viewCamera.get();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->orthographic);
    EXPECT_TRUE(view->overCanvas) << "over the menu's buttons";
    EXPECT_NE(view, ph::Camera::main());
    // Must outlast the opening's time limit. The squares pointer leads into the Transition object,
    // so it is not to be used after this.
    g.advance(1.6f);
    EXPECT_EQ(g.find("Transition"), nullptr);
    EXPECT_EQ(ph::Camera::main()->transform().position(), play);
    EXPECT_EQ(g.errorCount(), 0u);
}

TEST(FairySceneryTest, CloudsDriftOnTwoBandsThatFollowThePlayCamera) {
    TestGame g(realGame());
    ASSERT_TRUE(g.loadScene("FairyGame"));
    ph::GameObject* cam = &ph::Camera::main()->gameObject();
    int clouds = 0;
    for (const char* band : {"Main Camera/Clouds High", "Main Camera/Clouds Low"}) {
        ph::GameObject* b = g.find(band);
        ASSERT_NE(b, nullptr) << band;
        // Following the play camera rests on this parent link alone: a band moved elsewhere in the
        // tree would stay behind when the camera moves.
        EXPECT_EQ(b->parent(), cam);
        for (game::CloudAnimation* c : b->getComponentsInChildren<game::CloudAnimation>()) {
            ++clouds;
            ASSERT_NE(c->targetCloud.get(), nullptr);
            EXPECT_EQ(c->targetCloud->parent(), b);
        }
    }
    // Counts over both bands together. Without it a band that had lost its clouds would pass,
    // since the inner loop would simply not run.
    EXPECT_EQ(clouds, 4);
}

TEST(FairySceneryTest, TheGameOverScreenCarriesTheStarRingOverTheScore) {
    TestGame g(realGame());
    ASSERT_TRUE(g.loadScene("FairyGame"));
    ph::GameObject* ring = g.find("UI Root/GameState/Star Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring->getComponent<game::RotateStars>(), nullptr);
    const auto* view = g.find("UI Root/GameState/Star View")->getComponent<ph::Camera>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->overCanvas);
    const auto stars = ring->getComponentsInChildren<ph::SpriteRenderer>(true);
    ASSERT_EQ(stars.size(), 9u);
    for (const ph::SpriteRenderer* s : stars) {
        EXPECT_TRUE(s->billboard);
        EXPECT_NE(view->cullingMask & (1 << s->gameObject().layer()), 0) << "seen by the ring's camera";
        // The play camera looks along +z, so a smaller z is behind it: with the camera at -10, a
        // star at -12 is out of its sight.
        EXPECT_LT(s->transform().position().z, ph::Camera::main()->transform().position().z)
            << "behind the play camera, which never sees it";
    }
}

}  // namespace
