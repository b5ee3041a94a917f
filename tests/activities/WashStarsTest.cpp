// The sparkles over a washed pet: they spin at 200 degrees a second about z; shown in the
// bedroom they go again half a second later.
#include <gtest/gtest.h>

#include "activities/WashStars.h"
#include "support/TestGame.h"

namespace {

// An object with a single WashStars component is the whole scene. The "active" key is written only
// for a hidden object, so the visible case relies on the loader's default.
ph::Value sparkles(bool active) {
    ph::Value o = {{"name", "Sparkles"}, {"components", ph::Value::array({{{"type", "WashStars"}}})}};
    if (!active) o["active"] = false;
    return {{"objects", ph::Value::array({o})}};
}

TEST(WashStarsTest, SpinsAtTwoHundredDegreesASecond) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(sparkles(true), "BathRoom"));
    g.step();
    const float before = g.find("Sparkles")->transform().localEulerAngles().z;
    // Nine frames at 200 degrees a second turn it by 0.15 * 200 = 30 degrees.
    g.step(9);  // 0.15 s at 60 frames a second
    const float turned = g.find("Sparkles")->transform().localEulerAngles().z - before;
    // Adding 360 before the modulo keeps the result right when the angle wraps between the
    // readings: from 350 to 20 gives -330, which becomes 30.
    EXPECT_NEAR(std::fmod(turned + 360.0f, 360.0f), 30.0f, 0.5f);
    EXPECT_NEAR(g.find("Sparkles")->transform().localEulerAngles().x, 0.0f, 1e-3f);
    g.advance(2.0f);
    EXPECT_NE(g.find("Sparkles"), nullptr) << "outside the bedroom they stay";
}

TEST(WashStarsTest, ShownInTheBedroomTheyGoHalfASecondLater) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(sparkles(false), "BedRoom"));
    g.step();
    g.advance(1.0f);
    ASSERT_NE(g.world().findByPath("Sparkles"), nullptr) << "hidden, nothing happens";
    g.world().findByPath("Sparkles")->setActive(true);
    // The two advances straddle the half second: still there at 0.4 s, gone at 0.6 s. The hidden
    // second before must not count, or the object would go too early.
    g.advance(0.4f);
    EXPECT_NE(g.world().findByPath("Sparkles"), nullptr);
    g.advance(0.2f);
    EXPECT_EQ(g.world().findByPath("Sparkles"), nullptr);
}

TEST(WashStarsTest, DisableItHidesTheObject) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(sparkles(true), "BathRoom"));
    g.step();
    EXPECT_TRUE(g.find("Sparkles")->getComponent<game::WashStars>()->callMethod("DisableIt"));
    EXPECT_FALSE(g.world().findByPath("Sparkles")->activeSelf());
}

}  // namespace
