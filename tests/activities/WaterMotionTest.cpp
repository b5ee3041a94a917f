// The bath water's surface sinks at 0.03 units a second and comes to rest at world y -0.25.
#include <gtest/gtest.h>

#include "activities/WaterMotion.h"
#include "support/TestGame.h"

namespace {

TEST(WaterMotionTest, SinksSlowlyAndRestsAtMinusAQuarter) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(ph::Value::parse(R"({"objects": [
        {"name": "Water", "position": [1, 0.05, 2], "components": [{"type": "WaterMotion"}]}]})")));
    // In 5 s it sinks 5 * 0.03 = 0.15, from 0.05 to -0.10, still above the resting height. The
    // tolerance is worth about four frames of sinking at 60 a second.
    g.advance(5.0f);
    const glm::vec3 p = g.find("Water")->transform().position();
    EXPECT_NEAR(p.y, 0.05f - 0.15f, 0.002f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 2.0f);
    // The whole way down is 0.30 units, or 10 s. After 25 s an unchecked fall would be far below,
    // so the exact comparison holds only if the height is clamped.
    g.advance(20.0f);
    EXPECT_FLOAT_EQ(g.find("Water")->transform().position().y, -0.25f);
    g.advance(5.0f);
    EXPECT_FLOAT_EQ(g.find("Water")->transform().position().y, -0.25f) << "it stays there";
}

TEST(WaterMotionTest, TheRealBathWaterSettlesJustOverTheRim) {
    test::TestGame::Options o;
    o.realAssets = true;
    o.extra.startScene = "BathRoom";
    test::TestGame g(std::move(o));
    g.step();
    ph::GameObject* water = g.find("Bath Water");
    ASSERT_NE(water, nullptr);
    EXPECT_GT(water->transform().position().y, game::WaterMotion::kRestY) << "it starts heaped up";
    // Thirty seconds cover up to 0.9 units of sinking, enough for any start up to y 0.65.
    g.advance(30.0f);
    EXPECT_FLOAT_EQ(water->transform().position().y, game::WaterMotion::kRestY);
}

}  // namespace
