// Leaving the large-pet scene: the home button and the back key both reach the main menu, which
// turns the screen to portrait again.
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "support/LargePetScene.h"

namespace {

// Leaving in the middle of a chase is the harder case: the dinosaur is out and sounds are playing
// when the scene is replaced. Both ways out must give the same result.
TEST(LargePetHomeTest, TheBackKeyAndTheHomeButtonReachTheMenuInPortrait) {
    struct Case {
        const char* way;
        bool backKey;
    };
    for (const Case& c : {Case{"back key", true}, Case{"home button", false}}) {
        SCOPED_TRACE(c.way);
        test::LargePetScene s({{"Sound", 1}});
        ASSERT_EQ(ph::Screen::orientation(), ph::ScreenOrientation::LandscapeLeft);
        s.game().tap("UI Root/Dino");  // in the middle of a chase, too
        s.game().advance(1.0f);
        if (c.backKey) s.game().back();
        else s.game().tap("UI Root/Home");
        // The menu gets a few frames to load and turn the screen before it is checked.
        s.game().step(3);
        EXPECT_EQ(s.game().engine().scenes().activeSceneName(), "MainScene");
        EXPECT_EQ(ph::Screen::orientation(), ph::ScreenOrientation::Portrait);
        EXPECT_EQ(ph::Screen::width(), 540);
        // Counts load events, so a second load of the menu would fail here even though the final
        // scene looked right.
        EXPECT_EQ(s.game().countEvents("scene", {{"name", "MainScene"}}), 1) << "one load";
        EXPECT_EQ(s.game().errorCount(), 0u);
    }
}

TEST(LargePetHomeTest, TheMenusLargePetButtonOpensTheSceneInLandscape) {
    test::TestGame::Options o;
    o.realAssets = true;
    o.extra.startScene = "MainScene";
    test::TestGame g(std::move(o));
    g.step(3);
    ASSERT_EQ(ph::Screen::orientation(), ph::ScreenOrientation::Portrait);
    g.tap("LargePet");
    // Leaves 3 s for the change of scene before the result is read.
    g.advance(3.0f);
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "VirtualReality");
    EXPECT_EQ(ph::Screen::orientation(), ph::ScreenOrientation::LandscapeLeft);
    // Nothing here sets "Character", and the cat is the pet made when that setting is absent.
    EXPECT_NE(g.find("CatVirtual"), nullptr);
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace
