// The one shape: each fade type at 30 and 60 frames a second from its start scale (3, or 0 for
// a fade out) by the shape transition rule, scaled in x and z only; the clamp at 0; the end with
// the shape; a transition without a shape.
#include <gtest/gtest.h>

#include "support/TestGame.h"
#include "transitions/LargeShapeTransition.h"
#include "TransitionScenes.h"

namespace tt = transitiontest;
using test::TestGame;

namespace {

// Drives the single-shape transition and compares its scale with the closed form of the rule,
// which knows no hold at 0, so the tests add that themselves. The shape is a cylinder tipped by 90
// degrees so that its round face meets the camera; its local x and z then give its size on the
// screen and y its depth. It is a child of the transition object, and so ends with it.
ph::Value disc() {
    return {{"name", "Disc"},
            {"rotation", {-90, 0, 0}},
            {"layer", tt::kLayer},
            {"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "cylinder"}, {"shader", "Unlit"}}}}}}};
}

ph::Value shape(ph::Value fields) {
    // The path names the child added on the next line, so the two must change together. It
    // replaces any Shape the caller passed in.
    fields["Shape"] = "Transition/Disc";
    return tt::scene(tt::transition("LargeShapeTransition", std::move(fields), {disc()}));
}

TEST(LargeShapeTransitionTest, EachFadeTypeScalesTheShapeInXAndZByTheRule) {
    struct Case {
        const char* fade;
        int sign;
        float start;
        float gone;  // when a fade in reaches 0: e^-1.5 of the time left
    };
    // The exponent is the start over 10 times the factor, 3 / 2 = 1.5. That leaves 4 e^-1.5 = 0.89
    // s, so the fade in is gone at about 3.11 s and only the 3.6 s sample lies beyond it.
    const Case cases[] = {{"FADE_IN", 1, 3.0f, 4.0f * (1.0f - std::exp(-1.5f))}, {"FADE_OUT", -1, 0.0f, 0.0f}};
    constexpr float kTotal = 4.0f;
    for (const float fps : {30.0f, 60.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.fade) + " at " + std::to_string(int(fps)) + " fps");
            TestGame g(tt::at(fps));
            ASSERT_TRUE(g.loadScene(shape({{"FadeType", c.fade}, {"TimeLimit", kTotal}})));
            auto* t = g.component<game::LargeShapeTransition>("Transition");
            ph::GameObject* disc = g.find("Transition/Disc");
            int frame = 0;
            auto stepTo = [&](float seconds) {
                const int target = int(std::lround(seconds * fps));
                g.step(target - frame);
                frame = target;
            };
            stepTo(1.0f / fps);
            EXPECT_NEAR(t->initalScale, c.start, 0.02f);
            for (const float elapsed : {1.0f, 2.0f, 3.0f, 3.6f}) {
                stepTo(elapsed);
                float want = tt::ruleValue(c.start, 0.2f, c.sign, kTotal, elapsed);
                // The bare rule would give 3 - 2 ln 10 = -1.6 at 3.6 s.
                if (c.sign > 0 && elapsed > c.gone) want = 0.0f;
                const float oneFrame = 10.0f * 0.2f * g.frameTime() / (kTotal - elapsed);
                EXPECT_NEAR(t->initalScale, want, oneFrame + 0.005f) << "after " << elapsed << " s";
                EXPECT_EQ(disc->transform().localScale(), glm::vec3(t->initalScale, 1.0f, t->initalScale));
            }
            stepTo(kTotal - 1.0f / fps);
            ASSERT_NE(g.find("Transition"), nullptr);
            g.step(2);
            EXPECT_EQ(g.find("Transition"), nullptr);
            EXPECT_EQ(g.find("Disc"), nullptr) << "the shape goes with it";
            EXPECT_EQ(g.errorCount(), 0u);
        }
    }
}

TEST(LargeShapeTransitionTest, AFadeInIsHeldAtZeroAfterItsLastStepBelow) {
    TestGame g(tt::at(30.0f));
    ASSERT_TRUE(g.loadScene(shape({{"TimeLimit", 1}})));
    auto* t = g.component<game::LargeShapeTransition>("Transition");
    int below = 0, zero = 0;
    while (g.find("Transition")) {
        g.step();
        // The step may have removed the object, and t with it, so this has to come before t is
        // read.
        if (!g.find("Transition")) break;
        if (t->initalScale < 0.0f) ++below;
        if (t->initalScale == 0.0f) ++zero;
        if (below + zero > 0) {
            EXPECT_LE(t->initalScale, 0.0f) << "never back above 0";
        }
    }
    EXPECT_LE(below, 1);
    // The scale passes 0 with e^-1.5 = 0.22 s left, at about frame 23 of 30, so some six frames
    // remain to be held at 0.
    EXPECT_GT(zero, 2);
}

TEST(LargeShapeTransitionTest, UnsetValuesBecomeTenSecondsAndFadeInAndNoShapeOnlyRunsTheTime) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(tt::scene(tt::transition("LargeShapeTransition", ph::Value::object()))));
    g.step();
    auto* t = g.component<game::LargeShapeTransition>("Transition");
    EXPECT_EQ(t->FadeType, game::LargeShapeTransition::FADE_TYPE::FADE_IN);
    EXPECT_NEAR(t->TimeLimit, 10.0f - g.frameTime(), 1e-5f);
    // One frame has already run, so ten more seconds go just past the end.
    g.advance(10.0f);
    EXPECT_EQ(g.find("Transition"), nullptr);
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace
