// The loading panel: its flag follows its enabled state (also when its scene goes), its bar fills
// on its own and starts over before it shows a full fill, and a background load owns the bar.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/widgets/SpriteWidget.h"
#include "shell/LoaderPanel.h"
#include "support/TestGame.h"

using game::LoaderPanel;
using test::TestGame;

namespace {

const ph::Value kPanelScene = {{"objects",
    {{{"name", "LoaderPanel"},
      {"active", false},
      {"components", {{{"type", "LoaderPanel"}, {"fields", {{"myFillingSprite", "LoaderPanel/Bar"}}}}}},
      {"children", {{{"name", "Bar"},
                     {"components", {{{"type", "SpriteWidget"}, {"fields", {{"sprite", "bar-fill"}, {"fillMethod", "horizontal"}, {"fillAmount", 0.5}}}}}}}}}}}}};

struct PanelGame {
    explicit PanelGame(float fps = 60.0f) : game([fps] {
          TestGame::Options o;
          o.fps = fps;
          return o;
      }()) {
        LoaderPanel::loaderActive = false;
        LoaderPanel::asyncLoad = false;
        game.loadScene(kPanelScene, "Panel");
        panel = game.find("LoaderPanel");
        bar = game.component<ph::SpriteWidget>("LoaderPanel/Bar");
    }
    TestGame game;
    ph::GameObject* panel = nullptr;
    ph::SpriteWidget* bar = nullptr;
};

TEST(LoaderPanelTest, TheFlagFollowsThePanelAndShowingItEmptiesTheBar) {
    PanelGame g;
    ASSERT_NE(g.bar, nullptr);
    EXPECT_FALSE(LoaderPanel::loaderActive);
    g.panel->setActive(true);
    EXPECT_TRUE(LoaderPanel::loaderActive);
    EXPECT_FLOAT_EQ(g.bar->fillAmount, 0.0f);
    g.panel->setActive(false);
    EXPECT_FALSE(LoaderPanel::loaderActive);

    g.panel->setActive(true);
    g.game.loadScene(ph::Value{{"objects", ph::Value::array()}}, "Elsewhere");  // the panel goes with its scene
    EXPECT_FALSE(LoaderPanel::loaderActive);
}

TEST(LoaderPanelTest, OnItsOwnTheBarFillsInAboutASecondAndNeverShowsAFullFill) {
    // Frame rates whose frames add up to just under 1 as well as ones that step over it.
    for (float fps : {60.0f, 30.0f, 7.0f, 3.0f}) {
        PanelGame g(fps);
        g.panel->setActive(true);
        float highest = 0.0f;
        int restarts = 0;
        float last = g.bar->fillAmount;
        for (int frame = 0; frame < static_cast<int>(fps * 3.5f); ++frame) {
            g.game.step();
            const float fill = g.bar->fillAmount;
            EXPECT_LT(fill, 0.998f) << fps << " fps, frame " << frame;
            highest = std::max(highest, fill);
            if (fill < last) ++restarts;
            last = fill;
        }
        EXPECT_GT(highest, 0.6f) << fps << " fps";
        EXPECT_EQ(restarts, 3) << fps << " fps: one restart a second";
    }
}

TEST(LoaderPanelTest, DuringABackgroundLoadThePanelLeavesTheBarAlone) {
    PanelGame g;
    g.panel->setActive(true);
    LoaderPanel::asyncLoad = true;
    g.bar->fillAmount = 0.42f;
    g.game.step(20);
    EXPECT_FLOAT_EQ(g.bar->fillAmount, 0.42f);
    LoaderPanel::asyncLoad = false;
    g.game.step();
    EXPECT_GT(g.bar->fillAmount, 0.42f);
}

}  // namespace
