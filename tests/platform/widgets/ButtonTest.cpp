// Buttons: state sprites, disabled buttons, the click list (authored bindings, code callbacks,
// clearing it, changing it from inside a click).
#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "support/Probe.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerProbe();
        test::trace().clear();
    }
    // "Play" at the centre, 200x200, over "Under", a button that pings the receiver.
    void load(ph::Value buttonFields) {
        buttonFields["onClick"] = ph::Value::array({binding("Receiver", "Say", "play"), binding("Receiver", "Count", 5)});
        g.loadScene(scene({object("Under", {0, 0},
                                  {component("SpriteWidget", {{"size", {400, 400}}}),
                                   component("Button", {{"onClick", ph::Value::array({binding("Receiver", "Ping")})}})}),
                           object("Play", {0, 0},
                                  {component("SpriteWidget", {{"size", {200, 200}}, {"sprite", "start"}}),
                                   component("Button", buttonFields)})},
                          {receiver()}));
        play = g.component<ph::Button>("UI Root/Play");
    }
    test::Probe& probe() { return *g.component<test::Probe>("Receiver"); }
    const glm::vec2 centre{270.0f, 480.0f};
    test::TestGame g;
    ph::Button* play = nullptr;
};

TEST_F(ButtonTest, AuthoredBindingsCallTheirMethodsWithTheirArguments) {
    load({});
    g.tap(centre);
    EXPECT_EQ(probe().lastArg, "play");
    EXPECT_EQ(probe().number, 5);
    EXPECT_EQ(probe().pings, 0);  // the button below did not click
    g.tap(centre);
    EXPECT_EQ(probe().number, 10);
}

TEST(ButtonStateTest, DisabledButtonsDoNotClick) {
    test::registerProbe();
    const glm::vec2 centre{270.0f, 480.0f};
    struct Case {
        const char* what;
        bool interactable, componentEnabled;
        int underPings;  // a non-interactable button still covers the one below
    };
    const Case cases[] = {{"not interactable", false, true, 0}, {"component disabled", true, false, 1}};
    for (const Case& c : cases) {
        test::TestGame game;
        game.loadScene(scene({object("Under", {0, 0},
                                     {component("SpriteWidget", {{"size", {400, 400}}}),
                                      component("Button", {{"onClick", ph::Value::array({binding("Receiver", "Ping")})}})}),
                              object("Play", {0, 0},
                                     {component("SpriteWidget", {{"size", {200, 200}}}),
                                      component("Button", {{"interactable", c.interactable},
                                                           {"onClick", ph::Value::array({binding("Receiver", "Say", "x")})}})})},
                             {receiver()}));
        game.component<ph::Button>("UI Root/Play")->setEnabled(c.componentEnabled);
        game.tap(centre);
        auto* p = game.component<test::Probe>("Receiver");
        EXPECT_EQ(p->lastArg, "") << c.what;
        EXPECT_EQ(p->pings, c.underPings) << c.what;
        EXPECT_EQ(game.component<ph::Button>("UI Root/Play")->state(), ph::Button::State::Disabled) << c.what;
    }
}

TEST_F(ButtonTest, AClearedClickListRunsNothingAndCodeCanAddToIt) {
    load({});
    play->onClick.clear();
    g.tap(centre);
    EXPECT_EQ(probe().lastArg, "");
    EXPECT_EQ(probe().number, 0);
    int calls = 0;
    play->onClick.add([&] { ++calls; });
    play->onClick.add(*g.find("Receiver"), "Say", "added");
    g.tap(centre);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(probe().lastArg, "added");
}

TEST_F(ButtonTest, BindingsRunBeforeCodeCallbacksAndChangesDuringARunWaitForTheNext) {
    load({});
    std::vector<std::string> order;
    int added = 0;
    play->onClick.add([&] {
        order.push_back("first");
        EXPECT_EQ(probe().lastArg, "play");  // the authored bindings already ran
        // Rebinding from inside the click: what is removed does not run, what is added waits.
        play->onClick.clear();
        play->onClick.add([&] { ++added; });
    });
    play->onClick.add([&] { order.push_back("second"); });
    g.tap(centre);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_EQ(added, 0);
    g.tap(centre);
    EXPECT_EQ(added, 1);
}

TEST_F(ButtonTest, ACallbackWhoseOwnerIsGoneIsSkipped) {
    load({});
    play->onClick.clear();
    ph::GameObject& owner = g.world().createObject("Owner");
    int calls = 0;
    play->onClick.add([&] { ++calls; }, &owner);
    g.world().destroy(owner);
    g.step();
    g.tap(centre);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(play->onClick.empty());
}

TEST_F(ButtonTest, AnErrorInOneCallbackIsLoggedAndTheOthersStillRun) {
    load({});
    play->onClick.clear();
    int after = 0;
    play->onClick.add([] { throw std::runtime_error("broken handler"); });
    play->onClick.add([&] { ++after; });
    g.tap(centre);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(g.errorCount(), 1u);
}

TEST_F(ButtonTest, TheSpriteShowsTheButtonsState) {
    load({{"normalSprite", "n"}, {"hoverSprite", "h"}, {"pressedSprite", "p"}, {"disabledSprite", "d"}});
    test::RecordingCanvas canvas;
    auto drawn = [&] {
        canvas.clear();
        g.step();
        // "Under" has no sprite name; Play's sprite is drawn last, on top.
        return canvas.spriteNames().empty() ? std::string() : canvas.spriteNames().back();
    };
    EXPECT_EQ(drawn(), "n");
    g.move(centre);
    EXPECT_EQ(drawn(), "h");
    g.press(centre);
    EXPECT_EQ(drawn(), "p");
    g.move({270, 900});  // held but off the button
    EXPECT_EQ(drawn(), "n");
    g.move(centre);
    EXPECT_EQ(drawn(), "p");
    g.release();
    EXPECT_EQ(drawn(), "h");
    play->interactable = false;
    EXPECT_EQ(drawn(), "d");
    // An empty state name falls back to the normal sprite.
    play->disabledSprite.clear();
    EXPECT_EQ(drawn(), "n");
    EXPECT_EQ(g.component<ph::SpriteWidget>("UI Root/Play")->sprite, "n");
}

TEST_F(ButtonTest, AButtonWithoutSpriteNamesLeavesItsSpriteAlone) {
    load({});
    g.tap(centre);
    EXPECT_EQ(g.component<ph::SpriteWidget>("UI Root/Play")->sprite, "start");
}

TEST_F(ButtonTest, TheClickListComesFromTheSceneFileAndIsCheckedThere) {
    // A binding to a method no behaviour on the target has is a load error.
    test::TestGame& other = g;
    const size_t before = other.errorCount();
    other.engine().content().addScene(
        "Bad", scene({object("B", {0, 0}, {component("Button", {{"onClick", ph::Value::array({binding("Receiver", "Nope")})}})})},
                     {receiver()}));
    EXPECT_FALSE(other.engine().scenes().loadNow("Bad"));
    EXPECT_GT(other.errorCount(), before);
    load({});
    EXPECT_EQ(play->onClick.bindings().size(), 2u);
}

}  // namespace
