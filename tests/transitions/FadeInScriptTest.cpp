// The fading object: each fade type at 30 and 60 frames a second from its start opacity (the
// material's, or 0 for a fade out) by the shape transition rule, unclamped below 0; the colour
// kept; a sprite fades too; the end.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"
#include "transitions/FadeInScript.h"
#include "TransitionScenes.h"

namespace tt = transitiontest;
using test::TestGame;

namespace {

// Runs the fade script in a small game and compares the opacity it writes with the closed form of
// the shape transition rule. The script and the renderer it fades sit side by side on one
// transition object. The tests load that scene, step to chosen times and read the renderer's
// colour, until the object is gone.
ph::Value fading(ph::Value fields, ph::Value renderer) {
    ph::Value t = tt::transition("FadeInScript", std::move(fields));
    t["components"].push_back(std::move(renderer));
    return tt::scene(std::move(t));
}

ph::Value quad(float alpha) {
    return {{"type", "MeshRenderer"},
            {"fields", {{"mesh", "quad"}, {"shader", "Unlit/Transparent"}, {"color", {1.0, 0.5, 0.25, alpha}}}}};
}

TEST(FadeInScriptTest, EachFadeTypeMovesTheOpacityByTheRuleAndKeepsTheColour) {
    struct Case {
        const char* fade;
        int sign;
        float start;
    };
    // The quad is loaded at 0.9 in both cases, so a start of 0 shows that a fade out ignores the
    // material's own opacity.
    const Case cases[] = {{"FADE_IN", 1, 0.9f}, {"FADE_OUT", -1, 0.0f}};
    constexpr float kTotal = 3.0f;
    for (const float fps : {30.0f, 60.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.fade) + " at " + std::to_string(int(fps)) + " fps");
            TestGame g(tt::at(fps));
            ASSERT_TRUE(g.loadScene(fading({{"FadeType", c.fade}, {"TimeLimit", kTotal}}, quad(0.9f))));
            const ph::Material& m = g.component<ph::MeshRenderer>("Transition")->material();
            int frame = 0;
            auto stepTo = [&](float seconds) {
                // Only the difference to the last target is stepped, so the times must rise from
                // call to call: from 2.0 to 2.5 s at 30 fps is 75 - 60 = 15 frames.
                const int target = int(std::lround(seconds * fps));
                g.step(target - frame);
                frame = target;
            };
            stepTo(1.0f / fps);
            EXPECT_NEAR(m.color.a, c.start, 0.01f);
            // 0.9 - 0.6 ln(3 / t): below 0 once 3 e^-1.5 = 0.67 s are left, and written so.
            for (const float elapsed : {1.0f, 2.0f, 2.5f, 2.9f}) {
                stepTo(elapsed);
                const float want = tt::ruleValue(c.start, 0.06f, c.sign, kTotal, elapsed);
                // The rule's slope times one frame, because the script moves in whole frames while
                // the rule is smooth. The gap widens towards the end: at 30 fps it is 0.6 / 30 / 2
                // = 0.01 after 1 s, but 0.6 / 30 / 0.1 = 0.2 after 2.9 s.
                const float oneFrame = 10.0f * 0.06f * g.frameTime() / (kTotal - elapsed);
                EXPECT_NEAR(m.color.a, want, oneFrame + 0.003f) << "after " << elapsed << " s";
                EXPECT_EQ(m.color.r, 1.0f);
                EXPECT_EQ(m.color.g, 0.5f);
                EXPECT_EQ(m.color.b, 0.25f);
            }
            if (c.sign > 0) {
                EXPECT_LT(m.color.a, 0.0f) << "unclamped near the end";
            }
            stepTo(kTotal - 1.0f / fps);
            ASSERT_NE(g.find("Transition"), nullptr);
            // The second step leaves room for a countdown that rounding keeps just above 0. From
            // here on m must not be read, as its renderer went with the object.
            g.step(2);
            EXPECT_EQ(g.find("Transition"), nullptr);
            EXPECT_EQ(g.errorCount(), 0u);
        }
    }
}

TEST(FadeInScriptTest, AFadeOutIsClearFromItsFirstFrameAndASpriteFadesToo) {
    TestGame g;
    const ph::Value sprite = {{"type", "SpriteRenderer"}, {"fields", {{"sprite", "white"}, {"color", {1, 1, 1, 1}}}}};
    ASSERT_TRUE(g.loadScene(fading({{"FadeType", "FADE_OUT"}, {"TimeLimit", 1}}, sprite)));
    g.step();
    const auto* s = g.component<ph::SpriteRenderer>("Transition");
    EXPECT_GT(s->color.a, 0.0f);
    EXPECT_LT(s->color.a, 0.02f) << "one frame's step, from 0";
    g.step(53);  // 0.9 s in, 0.1 s left: 0.6 ln 10, less than one last step of 0.1 off
    // 0.6 ln 10 is about 1.38, so the opacity is not held at 1 on the way up either.
    EXPECT_NEAR(s->color.a, 0.6f * std::log(10.0f), 0.11f);
}

TEST(FadeInScriptTest, UnsetValuesBecomeTenSecondsAndFadeIn) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(fading(ph::Value::object(), quad(1.0f))));
    g.step();
    const auto* t = g.component<game::FadeInScript>("Transition");
    EXPECT_EQ(t->FadeType, game::FadeInScript::FADE_TYPE::FADE_IN);
    EXPECT_NEAR(t->TimeLimit, 10.0f - g.frameTime(), 1e-5f);
    EXPECT_LT(t->materialColor.a, 1.0f);
}

}  // namespace
