// The scene-loading routine: it shows the owner's loading panel, drives the bar with the load's
// progress from its first step, and ends with the new scene active; the old scene takes the
// routine, its owner and the panel with it, so asyncLoad stays up for the next room to clear.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/widgets/SpriteWidget.h"
#include "shell/LoadALevel.h"
#include "shell/LoaderPanel.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using game::LoaderPanel;
using test::TestGame;

namespace {

const ph::Value kMenu = {{"objects",
    {{{"name", "Owner"}, {"components", {{{"type", "Probe"}}}}},
     {{"name", "LoaderPanel"},
      {"active", false},
      {"components", {{{"type", "LoaderPanel"}, {"fields", {{"myFillingSprite", "LoaderPanel/Bar"}}}}}},
      {"children", {{{"name", "Bar"}, {"components", {{{"type", "SpriteWidget"}, {"fields", {{"fillMethod", "horizontal"}}}}}}}}}}}}};
const ph::Value kNext = {{"objects", {{{"name", "Arrived"}}}}};

TEST(LoadALevelTest, ThePanelShowsTheLoadsProgressUntilTheNewSceneTakesOver) {
    test::registerProbe();
    TestGame g;
    LoaderPanel::asyncLoad = false;
    g.engine().content().addScene("Next", kNext);
    g.loadScene(kMenu, "Menu");
    g.step();
    auto* owner = g.component<test::Probe>("Owner");
    const ph::Handle<ph::GameObject> panel = g.find("LoaderPanel");
    const ph::Handle<ph::SpriteWidget> bar = g.component<ph::SpriteWidget>("LoaderPanel/Bar");
    ASSERT_TRUE(owner && panel && bar);

    const ph::RoutineHandle run = owner->startRoutine(game::LoadALevel(panel, "Next"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(LoaderPanel::loaderActive);
    EXPECT_TRUE(LoaderPanel::asyncLoad);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);  // the first step ran at once

    std::vector<float> fills;
    while (g.engine().scenes().activeSceneName() == "Menu" && fills.size() < 10) {
        g.step();
        if (bar) fills.push_back(bar->fillAmount);
    }
    EXPECT_EQ(fills, (std::vector<float>{0.3f, 0.6f, 0.9f}));  // then the frame that switched scenes
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "Next");
    EXPECT_NE(g.find("Arrived"), nullptr);
    EXPECT_FALSE(panel.alive());
    EXPECT_FALSE(LoaderPanel::loaderActive);
    EXPECT_TRUE(LoaderPanel::asyncLoad);  // nothing in "Next" clears it
    EXPECT_NE(g.engine().routines().state(run), ph::RoutineScheduler::State::Running);
    EXPECT_EQ(g.engine().routines().running(), 0u);
    EXPECT_EQ(g.errorCount(), 0u);
    LoaderPanel::asyncLoad = false;
}

}  // namespace
