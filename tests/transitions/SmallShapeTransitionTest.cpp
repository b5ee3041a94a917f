// The grid of squares: 144 of them from the view's bottom-left corner, 2 apart, one shared
// textured material; each fade type at 30 and 60 frames a second from its start size to its end
// by the shape transition rule; the fade in's clamp at 0; the defaults of an unset transition.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestGame.h"
#include "transitions/SmallShapeTransition.h"
#include "TransitionScenes.h"

namespace tt = transitiontest;
using test::TestGame;
using Fade = game::SmallShapeTransition::FADE_TYPE;

namespace {

ph::Value squares(ph::Value fields) {
    fields["viewCamera"] = "View";
    fields["fadeTexture"] = "fx-star";
    return tt::scene(tt::transition("SmallShapeTransition", std::move(fields)));
}

float squareSize(TestGame& g) { return g.component<game::SmallShapeTransition>("Transition")->initalScale; }

TEST(SmallShapeTransitionTest, TwelveLinesOfTwelveSquaresFromTheViewsBottomLeftCorner) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(squares({{"TimeLimit", 2}})));
    g.step();
    auto* t = g.component<game::SmallShapeTransition>("Transition");
    ASSERT_EQ(t->cubeList.size(), 144u);
    EXPECT_NEAR(t->ScreenSize.x, tt::kHalfWidth, 1e-4f) << "the corner, not doubled";
    EXPECT_NEAR(t->ScreenSize.y, tt::kHalfHeight, 1e-4f);
    std::shared_ptr<ph::Material> shared;
    for (int line = 0; line < 12; ++line) {
        for (int i = 0; i < 12; ++i) {
            ph::GameObject* cube = t->cubeList[line * 12 + i].get();
            ASSERT_NE(cube, nullptr);
            const glm::vec3 want{-tt::kHalfWidth + 2.0f * i, -tt::kHalfHeight + 2.0f * line, 0.0f};
            EXPECT_LE(glm::distance(cube->transform().position(), want), 1e-4f) << line << " " << i;
            EXPECT_EQ(cube->parent(), g.find("Transition"));
            EXPECT_EQ(cube->layer(), tt::kLayer);
            const ph::MeshRenderer* r = cube->getComponent<ph::MeshRenderer>();
            EXPECT_EQ(&r->material(), &t->cubeList[0]->getComponent<ph::MeshRenderer>()->material()) << "one material";
        }
    }
    const ph::Material& m = t->cubeList[0]->getComponent<ph::MeshRenderer>()->material();
    EXPECT_EQ(m.shader(), "Transparent/Diffuse");
    EXPECT_EQ(m.mainTexture, "fx-star");
}

TEST(SmallShapeTransitionTest, EachFadeTypeFollowsTheRuleFromItsStartSizeToItsEnd) {
    struct Case {
        const char* fade;
        int sign;
        float start;
    };
    const Case cases[] = {{"FADE_IN", 1, 5.0f}, {"FADE_OUT", -1, 0.0f}};
    constexpr float kTotal = 10.0f;
    for (const float fps : {30.0f, 60.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.fade) + " at " + std::to_string(int(fps)) + " fps");
            TestGame g(tt::at(fps));
            ASSERT_TRUE(g.loadScene(squares({{"FadeType", c.fade}})));  // TimeLimit unset: 10 s
            g.step();
            int frame = 1;
            auto stepTo = [&](float seconds, int less = 0) {
                const int target = int(std::lround(seconds * fps)) - less;
                g.step(target - frame);
                frame = target;
            };
            auto* t = g.component<game::SmallShapeTransition>("Transition");
            EXPECT_FLOAT_EQ(t->TimeLimit, kTotal - g.frameTime());
            EXPECT_NEAR(squareSize(g), c.start, 0.02f);
            // Slow at first, fast at the end: 5 - 2 ln(10 / t) for the fade in, 2 ln(10 / t) out.
            for (const float elapsed : {5.0f, 9.0f}) {
                stepTo(elapsed);
                const float want = tt::ruleValue(c.start, 0.2f, c.sign, kTotal, elapsed);
                if (c.sign > 0 && want < 0.0f) continue;
                // Each frame steps by the rate at its end: at most one frame's change ahead.
                const float oneFrame = 10.0f * 0.2f * g.frameTime() / (kTotal - elapsed);
                EXPECT_NEAR(squareSize(g), want, oneFrame + 0.005f) << "after " << elapsed << " s";
                const glm::vec3 s = t->cubeList[77]->transform().localScale();
                EXPECT_EQ(s, glm::vec3(squareSize(g), squareSize(g), 1.0f)) << "every square, flat in z";
            }
            if (c.sign > 0) {
                // Gone when 10 e^-2.5 = 0.82 s are left, at about 9.18 s.
                stepTo(9.3f);
                EXPECT_EQ(squareSize(g), 0.0f);
            } else {
                EXPECT_NEAR(squareSize(g), 4.6f, 0.07f) << "about 4.6 with 1 s left";
                stepTo(9.9f);
                EXPECT_NEAR(squareSize(g), 9.2f, 0.4f) << "about 9.2 with 0.1 s left, the last frames' steps large";
            }
            // The end at 10 s: the object, the squares with it.
            stepTo(kTotal, 1);
            ASSERT_NE(g.find("Transition"), nullptr);
            g.step(2);
            EXPECT_EQ(g.find("Transition"), nullptr);
            EXPECT_EQ(g.find("Square"), nullptr);
            EXPECT_EQ(g.errorCount(), 0u);
        }
    }
}

// The fade in's squares may go below 0 in one frame; from the next frame on they are held at 0.
TEST(SmallShapeTransitionTest, AFadeInGoesBelowZeroForAtMostOneFrameThenStaysAtZero) {
    for (const float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        TestGame g(tt::at(fps));
        ASSERT_TRUE(g.loadScene(squares({{"TimeLimit", 1}})));
        int below = 0;
        bool reachedZero = false;
        float last = 5.0f;
        while (g.find("Transition")) {
            g.step();
            if (!g.find("Transition")) break;
            const float s = squareSize(g);
            if (reachedZero) {
                EXPECT_EQ(s, 0.0f) << "held at 0";
            } else if (s <= 0.0f) {
                reachedZero = true;
            } else {
                EXPECT_LT(s, last) << "shrinks every frame";
            }
            if (s < 0.0f) ++below;
            last = s;
        }
        EXPECT_TRUE(reachedZero);
        EXPECT_LE(below, 1);
        EXPECT_EQ(last, 0.0f);
    }
}

TEST(SmallShapeTransitionTest, UnsetTimeAndFadeTypeBecomeTenSecondsAndFadeIn) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(squares(ph::Value::object())));
    g.step();
    auto* t = g.component<game::SmallShapeTransition>("Transition");
    EXPECT_EQ(t->FadeType, Fade::FADE_IN);
    EXPECT_NEAR(t->TimeLimit, 10.0f - g.frameTime(), 1e-5f);
    EXPECT_LT(t->initalScale, 5.0f);
    EXPECT_GT(t->initalScale, 4.99f);
}

}  // namespace
