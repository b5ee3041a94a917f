// The toggle button: each click flips it, shows the matching sprite and tells its callbacks.
#include <gtest/gtest.h>

#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/ToggleButton.h"
#include "support/Probe.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

TEST(ToggleButtonTest, ClicksFlipTheStateAndTheSprite) {
    test::registerProbe();
    test::TestGame g;
    g.loadScene(scene({object("Music", {0, 0},
                              {component("SpriteWidget", {{"size", {120, 120}}}),
                               component("ToggleButton", {{"onSprite", "music-on"},
                                                          {"offSprite", "music-off"},
                                                          {"isOn", true},
                                                          {"onToggle", ph::Value::array({binding("Receiver", "Ping")})}})})},
                      {receiver()}));
    auto* toggle = g.component<ph::ToggleButton>("UI Root/Music");
    auto* sprite = g.component<ph::SpriteWidget>("UI Root/Music");
    auto* probe = g.component<test::Probe>("Receiver");
    bool seen = true;
    toggle->onToggle.add([&] { seen = toggle->isOn; });
    g.step();
    EXPECT_EQ(sprite->sprite, "music-on");
    g.tap("UI Root/Music");
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(seen);
    EXPECT_EQ(sprite->sprite, "music-off");
    EXPECT_EQ(probe->pings, 1);
    g.tap("UI Root/Music");
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(probe->pings, 2);
    // Set from code: quietly, or with the callbacks; setting the same state does nothing.
    toggle->setOn(false, false);
    EXPECT_EQ(sprite->sprite, "music-off");
    EXPECT_EQ(probe->pings, 2);
    toggle->setOn(false);
    EXPECT_EQ(probe->pings, 2);
    toggle->setOn(true);
    EXPECT_EQ(probe->pings, 3);
}

}  // namespace
