// The sliding mask: each direction at 30 and 60 frames a second from its start (mask one view
// away, camera on it) to its end (camera exactly back, mask gone), the defaults for an unset
// speed and direction, a mask without a picture, and the perspective camera's size of 0.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"
#include "transitions/TranslationTransitionScript.h"
#include "TransitionScenes.h"

namespace tt = transitiontest;
using test::TestGame;

namespace {

constexpr glm::vec3 kCamStart{0, 0, -10};
constexpr glm::vec2 kView{2 * tt::kHalfWidth, 2 * tt::kHalfHeight};  // 5.625 x 10

bool near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) { return glm::distance(a, b) <= tolerance; }

ph::Value slide(ph::Value fields) {
    fields["viewCamera"] = "View";
    return tt::scene(tt::transition("TranslationTransitionScript", std::move(fields)));
}

glm::vec3 viewAt(TestGame& g) { return g.find("View")->transform().position(); }

TEST(TranslationTransitionScriptTest, EachDirectionSlidesTheMaskAwayAndPutsTheCameraExactlyBack) {
    struct Case {
        const char* direction;
        glm::vec3 out;    // the side the mask leaves by
        float distance;   // one view's width or height
    };
    const Case cases[] = {
        {"LEFT", {-1, 0, 0}, kView.x},
        {"RIGHT", {1, 0, 0}, kView.x},
        {"UP", {0, 1, 0}, kView.y},
        {"DOWN", {0, -1, 0}, kView.y},
    };
    constexpr float kSpeed = 7.0f;
    for (const float fps : {30.0f, 60.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.direction) + " at " + std::to_string(int(fps)) + " fps");
            TestGame g(tt::at(fps));
            ASSERT_TRUE(g.loadScene(slide({{"Speed", kSpeed}, {"TranslationDirection", c.direction}, {"MaskTexture", "sky-cloud"}})));
            const float dt = g.frameTime();
            g.step();  // start, then the first step back

            ph::GameObject* mask = g.find("Transition/Mask");
            ASSERT_NE(mask, nullptr);
            EXPECT_TRUE(near(mask->transform().position(), kCamStart + c.out * c.distance + glm::vec3(0, 0, 1)));
            EXPECT_EQ(mask->layer(), tt::kLayer) << "seen by the transition's camera";
            const auto* sprite = mask->getComponent<ph::SpriteRenderer>();
            EXPECT_NEAR(sprite->renderedWidth(), kView.x, 1e-3f) << "the picture fills exactly one view";
            EXPECT_NEAR(sprite->renderedHeight(), kView.y, 1e-3f);
            const glm::vec3 camStart = kCamStart + c.out * c.distance;
            EXPECT_TRUE(near(viewAt(g), camStart - c.out * kSpeed * dt));

            // The camera travels back at the speed while the mask stays put.
            const int frames = int(c.distance / (kSpeed * dt)) + 1;  // the first frame past the start
            g.step(frames / 2 - 1);
            EXPECT_TRUE(near(viewAt(g), camStart - c.out * kSpeed * dt * float(frames / 2), 2e-3f));
            EXPECT_TRUE(near(mask->transform().position(), kCamStart + c.out * c.distance + glm::vec3(0, 0, 1)));

            g.step(frames - frames / 2 - 1);
            ASSERT_NE(g.find("Transition"), nullptr) << "still on its way one frame before the start";
            g.step();
            EXPECT_EQ(g.find("Transition"), nullptr) << "the transition and its mask are gone";
            EXPECT_EQ(g.find("Mask"), nullptr);
            EXPECT_EQ(viewAt(g), kCamStart) << "exactly at the start, not past it";
            EXPECT_EQ(g.errorCount(), 0u);
        }
    }
}

TEST(TranslationTransitionScriptTest, NoSpeedAndNoDirectionRunAtTenTowardsTheLeft) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(slide({{"Speed", 0}})));
    g.step();
    EXPECT_EQ(g.countEvents("debug", {{"text", "Speed=10"}}), 1);
    const auto* script = g.component<game::TranslationTransitionScript>("Transition");
    EXPECT_EQ(script->TranslationDirection, game::TranslationTransitionScript::TRASLATION_DIRECTION::LEFT);
    EXPECT_TRUE(near(g.find("Transition/Mask")->transform().position(), {-kView.x, 0, -9}));
    const float x = viewAt(g).x;
    g.advance(0.25f);
    EXPECT_NEAR(viewAt(g).x - x, 2.5f, 1e-3f) << "ten units a second";
}

TEST(TranslationTransitionScriptTest, AMaskWithoutAPictureIsEmptyAndTheCameraStillGoesAwayAndBack) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(slide({{"Speed", 10}, {"TranslationDirection", "UP"}})));
    g.step();
    const auto* sprite = g.component<ph::SpriteRenderer>("Transition/Mask");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->sprite.empty());
    EXPECT_EQ(g.find("Transition/Mask")->transform().localScale(), glm::vec3(1.0f));
    EXPECT_GT(viewAt(g).y, 9.0f) << "one view up";
    g.advance(1.1f);
    EXPECT_EQ(g.find("Transition"), nullptr);
    EXPECT_EQ(viewAt(g), kCamStart);
}

// A perspective camera's screen point at depth 0 is the camera itself: the view's size comes out
// 0, so the camera does not go anywhere and the transition is over in its first frame.
TEST(TranslationTransitionScriptTest, ThroughThePerspectiveMainCameraTheViewHasNoSizeAndItEndsAtOnce) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(tt::scene(tt::transition("TranslationTransitionScript", {{"Speed", 10}}))));
    g.step();
    EXPECT_EQ(g.find("Transition"), nullptr);
    EXPECT_EQ(ph::Camera::main()->transform().position(), kCamStart);
    EXPECT_EQ(g.errorCount(), 0u);
}

// Without any camera there is nothing to slide: the transition ends at once and leaves no mask.
TEST(TranslationTransitionScriptTest, WithoutACameraItEndsAtOnceWithoutAMask) {
    TestGame g;
    ASSERT_TRUE(g.loadScene({{"objects", {tt::transition("TranslationTransitionScript", {{"MaskTexture", "sky-cloud"}})}}}));
    g.step();
    EXPECT_EQ(g.find("Transition"), nullptr);
    EXPECT_EQ(g.find("Mask"), nullptr);
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace

namespace {

// The large-pet scene opens behind its curtain: the curtain fills the landscape view through the
// transition's own camera, which draws over the buttons, and slides away in about 1.2 s; the
// scene's camera is not moved.
TEST(TranslationTransitionScriptTest, TheLargePetSceneOpensBehindACurtainThatSlidesAwayLeft) {
    TestGame::Options o;
    o.realAssets = true;
    TestGame g(o);
    ASSERT_TRUE(g.loadScene("VirtualReality"));
    const glm::vec3 playCamera = ph::Camera::main()->transform().position();
    g.step();
    auto* curtain = g.component<game::TranslationTransitionScript>("Transition");
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->TranslationDirection, game::TranslationTransitionScript::TRASLATION_DIRECTION::LEFT);
    const ph::Camera* view = curtain->viewCamera.get();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->orthographic);
    EXPECT_TRUE(view->overCanvas);
    EXPECT_NEAR(curtain->ScreenSize.x, 10.0f * 960.0f / 540.0f, 1e-3f) << "measured on the landscape screen";
    const auto* mask = g.component<ph::SpriteRenderer>("Transition/Mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->sprite.value, "curtain-paws");
    EXPECT_NEAR(mask->renderedWidth(), curtain->ScreenSize.x, 1e-3f);
    EXPECT_NE(view->cullingMask & (1 << g.find("Transition/Mask")->layer()), 0);
    EXPECT_EQ(ph::Camera::main()->cullingMask & (1 << g.find("Transition/Mask")->layer()), -1 & (1 << 30))
        << "the play camera is left as it is; the curtain is behind it";
    EXPECT_LT(g.find("Transition/Mask")->transform().position().z, playCamera.z);

    g.advance(1.0f);
    ASSERT_NE(g.find("Transition"), nullptr);
    g.advance(0.3f);
    EXPECT_EQ(g.find("Transition"), nullptr);
    EXPECT_EQ(ph::Camera::main()->transform().position(), playCamera);
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace
