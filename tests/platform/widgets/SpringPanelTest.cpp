// The spring move of a panel: an exponential approach that lands exactly on its target.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpringPanel.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

ph::Value strip() {
    return scene({object("Strip", {0, 0}, {component("ScrollView", {{"size", {720, 400}}})})});
}

TEST(SpringPanelTest, ItApproachesExponentiallyWhateverTheFrameRate) {
    // After t seconds the distance left is 400 * exp(-8 t).
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        test::TestGame::Options o;
        o.fps = fps;
        test::TestGame g(o);
        g.loadScene(strip());
        auto* view = g.component<ph::ScrollView>("UI Root/Strip");
        view->moveTo({-400, 0, 0}, 8.0f);
        const int frames = static_cast<int>(std::lround(0.25f * fps));
        g.step(frames);
        const float t = static_cast<float>(frames) / fps;
        EXPECT_NEAR(view->panel().transform().localPosition().x, -400.0f + 400.0f * std::exp(-8.0f * t), 1e-2f) << fps;
    }
}

TEST(SpringPanelTest, ItConvergesLandsExactlyAndSaysSo) {
    test::TestGame g;
    g.loadScene(strip());
    ph::GameObject& panel = *g.find("UI Root/Strip");
    int finished = 0;
    ph::SpringPanel& spring = ph::SpringPanel::begin(panel, {-828, 10, 0}, 8.0f);
    spring.onFinished.add([&] { ++finished; });
    float last = 0.0f;
    bool monotonic = true;
    for (int f = 0; f < 60; ++f) {
        g.step();
        const float x = panel.transform().localPosition().x;
        monotonic &= x <= last && x >= -828.0f;
        last = x;
    }
    EXPECT_TRUE(monotonic);
    // 828 * exp(-8 t) < 0.01 after about 1.42 s.
    g.advance(0.5f);
    EXPECT_EQ(panel.transform().localPosition(), glm::vec3(-828, 10, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(spring.enabled());
    g.advance(1.0f);
    EXPECT_EQ(finished, 1);
}

TEST(SpringPanelTest, ANewTargetRedirectsTheMoveAndTimeScaleZeroHoldsIt) {
    test::TestGame g;
    g.loadScene(strip());
    auto* view = g.component<ph::ScrollView>("UI Root/Strip");
    view->moveTo({-414, 0, 0}, 8.0f);
    g.advance(0.25f);
    ph::Time::setTimeScale(0.0f);
    const float held = view->panel().transform().localPosition().x;
    g.advance(1.0f);
    EXPECT_FLOAT_EQ(view->panel().transform().localPosition().x, held);
    ph::Time::setTimeScale(1.0f);
    ph::SpringPanel& again = view->moveTo({0, 0, 0}, 8.0f);
    EXPECT_EQ(view->panel().getComponents<ph::SpringPanel>().size(), 1u);
    g.advance(3.0f);
    EXPECT_EQ(view->panel().transform().localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(again.enabled());
    // A strength of zero or less jumps at once.
    view->moveTo({50, 0, 0}, 0.0f);
    g.step();
    EXPECT_EQ(view->panel().transform().localPosition(), glm::vec3(50, 0, 0));
}

}  // namespace
