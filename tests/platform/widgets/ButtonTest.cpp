// Buttons: state sprites, disabled buttons, the click list (authored bindings, code callbacks,
// clearing it, changing it from inside a click).
#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "support/AudioSupport.h"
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
                                  {component("SpriteWidget", {{"size", {200, 200}}, {"sprite", "play-btn"}}),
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
    load({{"normalSprite", "volume-btn"}, {"hoverSprite", "light-on"}, {"pressedSprite", "mute-btn"}, {"disabledSprite", "light-off"}});
    test::RecordingCanvas canvas;
    auto drawn = [&] {
        canvas.clear();
        g.step();
        // "Under" has no sprite name; Play's sprite is drawn last, on top.
        return canvas.spriteNames().empty() ? std::string() : canvas.spriteNames().back();
    };
    EXPECT_EQ(drawn(), "volume-btn");
    g.move(centre);
    EXPECT_EQ(drawn(), "light-on");
    g.press(centre);
    EXPECT_EQ(drawn(), "mute-btn");
    g.move({270, 900});  // held but off the button
    EXPECT_EQ(drawn(), "volume-btn");
    g.move(centre);
    EXPECT_EQ(drawn(), "mute-btn");
    g.release();
    EXPECT_EQ(drawn(), "light-on");
    play->interactable = false;
    EXPECT_EQ(drawn(), "light-off");
    // An empty state name falls back to the normal sprite.
    play->disabledSprite.clear();
    EXPECT_EQ(drawn(), "volume-btn");
    EXPECT_EQ(g.component<ph::SpriteWidget>("UI Root/Play")->sprite, "volume-btn");
}

TEST_F(ButtonTest, AButtonWithoutSpriteNamesLeavesItsSpriteAlone) {
    load({});
    g.tap(centre);
    EXPECT_EQ(g.component<ph::SpriteWidget>("UI Root/Play")->sprite, "play-btn");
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



// What the canvas got for the "Play" button's sprite in the last frame.
const ph::SpriteDraw* lastPlayDraw(const test::RecordingCanvas& canvas) {
    const ph::SpriteDraw* found = nullptr;
    for (const auto& s : canvas.sprites)
        if (s.draw.sprite == "play-btn") found = &s.draw;
    return found;
}


TEST_F(ButtonTest, HeldDownAButtonDrawsShrunkAndDarkerAndClicksOnceThenComesBack) {
    test::addClip("click", test::sine(1500.0, 0.05));
    g.engine().settings().setInt("Sound", 1);  // the game's switch for the click, registered in this binary
    load({});
    test::RecordingCanvas canvas;
    g.step();
    const ph::SpriteDraw normal = *lastPlayDraw(canvas);
    const int clicks = g.countEvents("sound", {{"clip", "click"}});
    canvas.sprites.clear();
    g.press(centre);
    g.step(3);
    const ph::SpriteDraw* held = lastPlayDraw(canvas);
    ASSERT_NE(held, nullptr);
    EXPECT_NEAR(held->rect.w, normal.rect.w * 0.9f, 0.01f);
    EXPECT_NEAR(held->rect.h, normal.rect.h * 0.9f, 0.01f);
    EXPECT_NEAR(held->rect.x + held->rect.w * 0.5f, normal.rect.x + normal.rect.w * 0.5f, 0.01f) << "about its centre";
    EXPECT_NEAR(held->color.r, normal.color.r * 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(held->color.a, normal.color.a);
    EXPECT_EQ(g.countEvents("sound", {{"clip", "click"}}), clicks + 1) << "one click for the press";
    // The hit area stays whole while the picture shrinks: a finger at the edge still clicks.
    g.move(centre + glm::vec2(70.0f, 0.0f));  // 75 px is the edge, 67.5 px the shrunk picture's
    g.step();
    g.release();
    g.step();
    EXPECT_EQ(probe().lastArg, "play");
    canvas.sprites.clear();
    g.step();
    const ph::SpriteDraw* after = lastPlayDraw(canvas);
    ASSERT_NE(after, nullptr);
    EXPECT_FLOAT_EQ(after->rect.w, normal.rect.w);
    EXPECT_FLOAT_EQ(after->color.r, normal.color.r);
}

TEST_F(ButtonTest, AnUnavailableButtonDrawsFadedAndStaysSilent) {
    test::addClip("click", test::sine(1500.0, 0.05));
    g.engine().settings().setInt("Sound", 1);  // the game's switch for the click, registered in this binary
    load({{"interactable", false}});
    test::RecordingCanvas canvas;
    g.step();
    const ph::SpriteDraw* faded = lastPlayDraw(canvas);
    ASSERT_NE(faded, nullptr);
    EXPECT_LT(faded->color.a, 0.6f);
    EXPECT_LT(faded->color.r, 0.8f);
    g.tap(centre);
    EXPECT_EQ(g.countEvents("sound", {{"clip", "click"}}), 0);
    play->interactable = true;
    canvas.sprites.clear();
    g.step();
    EXPECT_FLOAT_EQ(lastPlayDraw(canvas)->color.a, 1.0f);
}

}  // namespace
