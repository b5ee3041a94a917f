// One frame of a shape transition: the countdown, the end (scale untouched), the step by the rule
// each way, and the hold at 0 that only a shrinking shape gets.
#include <gtest/gtest.h>

#include "transitions/ShapeTransitionRule.h"

namespace {

TEST(ShapeTransitionRuleTest, OneFrameCountsDownThenStepsOrHoldsTheScale) {
    constexpr float kFactor = 0.2f;
    constexpr float kFrame = 0.1f;
    const float step = 10.0f / 0.9f * kFactor * kFrame;  // after 1 s left counts down to 0.9
    struct Case {
        const char* what;
        float timeLeft, scale;
        int fadeType;
        bool running;
        float wantTime, wantScale;
    };
    const Case cases[] = {
        {"a fade in shrinks", 1.0f, 3.0f, 1, true, 0.9f, 3.0f - step},
        {"a fade out grows", 1.0f, 0.0f, -1, true, 0.9f, step},
        {"a fade in may step just under 0", 1.0f, 0.01f, 1, true, 0.9f, 0.01f - step},
        {"a fade in under 0 is held at 0", 1.0f, -0.05f, 1, true, 0.9f, 0.0f},
        {"a fade in at 0 stays there", 1.0f, 0.0f, 1, true, 0.9f, 0.0f},
        {"a fade out is never held", 1.0f, -0.05f, -1, true, 0.9f, -0.05f + step},
        {"the last frame ends it, scale untouched", 0.1f, 3.0f, 1, false, 0.0f, 3.0f},
        {"an overrun ends it too", 0.05f, 1.5f, -1, false, -0.05f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float timeLeft = c.timeLeft, scale = c.scale;
        EXPECT_EQ(game::shapeTransitionFrame(timeLeft, scale, kFactor, kFrame, c.fadeType), c.running);
        EXPECT_NEAR(timeLeft, c.wantTime, 1e-6f);
        EXPECT_NEAR(scale, c.wantScale, 1e-5f);
    }
}

}  // namespace
