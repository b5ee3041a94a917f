// The mini game's touch items: a named method on the press, the click and the release.
#include <gtest/gtest.h>

#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TouchItem.h"
#include "support/AudioSupport.h"
#include "support/Probe.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

// Each test loads a small scene with one touch item and a receiver probe, drives the pointer and
// reads what the probe or the item recorded. A manual press or release is followed by a step
// before anything is checked, so that a frame has handled it. The probe type is registered first,
// because the scene refers to it by name.
TEST(TouchItemTest, ItCallsItsMethodsOnPressClickAndRelease) {
    test::registerProbe();
    test::TestGame g;
    g.loadScene(scene({object("TapArea", {0, 0},
                              {component("SpriteWidget", {{"size", {720, 1280}}, {"sprite", "ok-btn"}}),
                               component("TouchItem", {{"onPress", binding("Receiver", "Ping")},
                                                       {"onClick", binding("Receiver", "Say", "click")},
                                                       {"onRelease", binding("Receiver", "Count", 1)},
                                                       {"upSprite", "ok-btn"},
                                                       {"downSprite", "cancel-btn"}})})},
                      {receiver()}));
    auto* probe = g.component<test::Probe>("Receiver");
    auto* item = g.component<ph::TouchItem>("UI Root/TapArea");
    // The item's 720x1280 virtual pixels fill the 540x960 screen at a scale of 0.75, so this point
    // is on it.
    g.press({100, 100});
    g.step();
    // The press acts at once: the fairy jumps on the touch, not on the lift.
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(probe->lastArg, "");
    EXPECT_TRUE(item->isPressed());
    EXPECT_EQ(g.component<ph::SpriteWidget>("UI Root/TapArea")->sprite, "cancel-btn");
    g.release();
    g.step();
    // The click and the release method have both run by now. They write different probe fields,
    // the text and the number, so neither can hide that the other is missing.
    EXPECT_EQ(probe->lastArg, "click");
    EXPECT_EQ(probe->number, 1);
    EXPECT_FALSE(item->isPressed());
    EXPECT_EQ(g.component<ph::SpriteWidget>("UI Root/TapArea")->sprite, "ok-btn");
}

TEST(TouchItemTest, AnItemWithOnlyAClickMethodIgnoresTheRest) {
    test::registerProbe();
    test::TestGame g;
    g.loadScene(scene({object("Pause", {0, 0},
                              {component("Widget", {{"size", {100, 100}}}),
                               component("TouchItem", {{"onClick", binding("Receiver", "Ping")}})})},
                      {receiver()}));
    g.tap("UI Root/Pause");
    // The drag starts on the item and ends near the screen's corner, so it presses and lifts
    // without a click. The count stays at the tap's 1, and the unbound press and release methods
    // raise no error.
    g.drag(g.pointOf("UI Root/Pause"), {10, 10});
    EXPECT_EQ(g.component<test::Probe>("Receiver")->pings, 1);
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace

namespace {

TEST(TouchItemTest, APressClicksOnceAndDrawsTheItemShrunkUntilItsRelease) {
    test::registerProbe();
    test::TestGame g;
    test::addClip("click", test::sine(1500.0, 0.05));
    g.engine().settings().setInt("Sound", 1);  // the game's switch for the click, registered in this binary
    g.loadScene(scene({object("Jump", {0, 0},
                              {component("SpriteWidget", {{"size", {200, 200}}, {"sprite", "ok-btn"}}),
                               component("TouchItem", {{"onPress", binding("Receiver", "Ping")}})})},
                      {receiver()}));
    auto* item = g.component<ph::TouchItem>("UI Root/Jump");
    g.press({270, 480});
    g.step();
    EXPECT_TRUE(item->showsPressed());
    EXPECT_EQ(g.countEvents("sound", {{"clip", "click"}}), 1);
    g.release();
    g.step();
    EXPECT_FALSE(item->showsPressed());
    // Still the one sound of the press: the release adds no second.
    EXPECT_EQ(g.countEvents("sound", {{"clip", "click"}}), 1);
}

}  // namespace
