// Pointer dispatch: the top-most widget takes the press, the click needs press and release on
// the same widget, colliders are told the press was taken, and a full-screen ad blocks it all.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputService.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/WidgetService.h"
#include "support/Probe.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

// A 300x300 button at a virtual position that says its name to the receiver when clicked.
ph::Value button(const std::string& name, glm::vec2 pos, int depth = 0) {
    return object(name, pos,
                  {component("SpriteWidget", {{"size", {300, 300}}, {"depth", depth}}),
                   component("Button", {{"onClick", ph::Value::array({binding("Receiver", "Say", name)})}})});
}

class WidgetServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerProbe();
        test::trace().clear();
    }
    test::Probe& probe() { return *g.component<test::Probe>("Receiver"); }
    // Virtual pixels from the screen's centre to screen pixels (540x960 shows 720x1280 at 0.75).
    static glm::vec2 at(float vx, float vy) { return {270.0f + 0.75f * vx, 480.0f + 0.75f * vy}; }
    test::TestGame g;
};

TEST(WidgetServiceOrderTest, TheTopMostWidgetUnderThePointerTakesTheClick) {
    test::registerProbe();
    auto at = [](float vx, float vy) { return glm::vec2(270.0f + 0.75f * vx, 480.0f + 0.75f * vy); };
    struct Case {
        const char* what;
        int backDepth, frontDepth;
        bool backInPanel;  // Back under a panel of depth 10
        const char* expected;
    };
    const Case cases[] = {
        {"higher depth wins", 1, 2, false, "Front"},
        {"higher depth wins even earlier in the tree", 5, 2, false, "Back"},
        {"equal depth: later in the tree is on top", 0, 0, false, "Front"},
        {"a panel's depth beats any widget depth outside it", 0, 100, true, "Back"},
    };
    for (const Case& c : cases) {
        test::TestGame game;
        ph::Value back = button("Back", {0, 0}, c.backDepth);
        if (c.backInPanel) back = object("Popup", {0, 0}, {component("Panel", {{"depth", 10}})}, {back});
        game.loadScene(scene({back, button("Front", {100, 0}, c.frontDepth)}, {receiver()}));
        game.tap(at(50, 0));  // where both overlap
        EXPECT_EQ(game.component<test::Probe>("Receiver")->lastArg, c.expected) << c.what;
        game.tap(at(-120, 0));  // only Back is here
        EXPECT_EQ(game.component<test::Probe>("Receiver")->lastArg, "Back") << c.what;
    }
}

TEST_F(WidgetServiceTest, AClickNeedsThePressAndTheReleaseOnTheSameWidget) {
    g.loadScene(scene({button("Left", {-200, 0}), button("Right", {200, 0})}, {receiver()}));
    // Press on Left, slide off into empty space, release: nothing.
    g.drag(at(-200, 0), at(-200, 500));
    // Press on Left, release over Right: neither clicks.
    g.drag(at(-200, 0), at(200, 0));
    // Press on empty space, slide onto Right, release: nothing.
    g.drag(at(0, 500), at(200, 0));
    EXPECT_EQ(probe().lastArg, "");
    // Sliding off and back on before the release still clicks.
    g.press(at(200, 0));
    g.step();
    g.move(at(200, 400));
    g.step();
    g.move(at(210, 10));
    g.step();
    g.release();
    g.step();
    EXPECT_EQ(probe().lastArg, "Right");
}

TEST_F(WidgetServiceTest, APressOnAWidgetIsTakenFromTheCollidersUnderIt) {
    g.loadScene(scene({button("Play", {0, 0})}, {receiver()}));
    g.press(at(0, 0));
    g.step();
    EXPECT_TRUE(ph::Input::get().pressTaken());
    EXPECT_EQ(g.engine().service<ph::WidgetService>()->pressedWidget(), g.component<ph::Widget>("UI Root/Play"));
    g.release();
    g.step();
    g.press(at(0, 400));
    g.step();
    EXPECT_FALSE(ph::Input::get().pressTaken());
    // The pointer the behaviours read stays global: the press is seen either way.
    EXPECT_TRUE(ph::Input::getMouseButtonDown(0));
    g.release();
    g.step();
}

TEST_F(WidgetServiceTest, WhileAFullScreenAdIsUpWidgetsGetNothing) {
    g.loadScene(scene({button("Play", {0, 0})}, {receiver()}));
    ph::Input::get().setBlocked(true);
    g.tap(at(0, 0));
    EXPECT_FALSE(ph::Input::get().pressTaken());
    // A press that began before the ad ends without a click.
    ph::Input::get().setBlocked(false);
    g.press(at(0, 0));
    g.step();
    ph::Input::get().setBlocked(true);
    g.step();
    EXPECT_EQ(g.engine().service<ph::WidgetService>()->pressedWidget(), nullptr);
    ph::Input::get().setBlocked(false);
    g.release();
    g.step();
    EXPECT_EQ(probe().lastArg, "");
}

TEST_F(WidgetServiceTest, OnlyActiveAndEnabledWidgetsWithAHandlerOrABlockTakeThePointer) {
    // Over the button lie a plain sprite (no handler), a hidden button and a disabled widget:
    // the press goes through all three. A blocking backdrop above them would take it.
    ph::Value plain = object("Icon", {0, 0}, {component("SpriteWidget", {{"size", {300, 300}}, {"depth", 5}})});
    ph::Value hidden = button("Hidden", {0, 0}, 6);
    hidden["active"] = false;
    ph::Value off = button("Off", {0, 0}, 7);
    off["components"][0]["enabled"] = false;
    g.loadScene(scene({button("Play", {0, 0}), plain, hidden, off}, {receiver()}));
    g.tap(at(0, 0));
    EXPECT_EQ(probe().lastArg, "Play");
    g.find("UI Root/Icon")->getComponent<ph::Widget>()->blocksInput = true;
    probe().lastArg.clear();
    g.tap(at(0, 0));
    EXPECT_EQ(probe().lastArg, "");
    EXPECT_TRUE(ph::Input::get().pressTaken());
}

TEST_F(WidgetServiceTest, ScriptedTapsAimAtAButtonsCentre) {
    g.loadScene(scene({button("Corner", {200, -400})}, {receiver()}));
    std::string error;
    auto script = ph::InputScript::parse("0.10 tap @UI Root/Corner\n", "taps.txt", error);
    ASSERT_TRUE(script) << error;
    g.engine().service<ph::InputService>()->setScript(std::move(*script));
    g.advance(0.2f);
    EXPECT_TRUE(g.engine().fatalError().empty()) << g.engine().fatalError();
    EXPECT_EQ(probe().lastArg, "Corner");
}

TEST_F(WidgetServiceTest, HoverFollowsThePointerWithoutAPress) {
    g.loadScene(scene({button("Play", {0, 0})}, {receiver()}));
    auto* service = g.engine().service<ph::WidgetService>();
    g.step();
    EXPECT_EQ(service->hoveredWidget(), nullptr);
    g.move(at(10, 10));
    g.step();
    EXPECT_EQ(service->hoveredWidget(), g.component<ph::Widget>("UI Root/Play"));
    EXPECT_EQ(g.component<ph::Button>("UI Root/Play")->state(), ph::Button::State::Hover);
    g.move(at(0, 500));
    g.step();
    EXPECT_EQ(service->hoveredWidget(), nullptr);
    EXPECT_EQ(g.component<ph::Button>("UI Root/Play")->state(), ph::Button::State::Normal);
}

}  // namespace
