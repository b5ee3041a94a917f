// The immediate-mode GUI: a button is true on the one pass of its click, rectangles are from
// the top left, and its buttons take the press before the widgets under them.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "support/Probe.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

// A diagnostic panel: one button at the top left and a label that counts its clicks.
class ClickPanel : public ph::Behaviour {
public:
    int clicks = 0;
    std::vector<uint64_t> clickFrames;
    void onGUI() override {
        if (ph::Gui::button({10, 10, 200, 50}, "Play")) {
            ++clicks;
            clickFrames.push_back(ph::Time::frameCount());
        }
        ph::Gui::label({10, 100, 300, 40}, "Clicks = " + std::to_string(clicks));
    }
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ph::ComponentRegistry::global().add<ClickPanel>("ClickPanel");
        test::registerProbe();
    }
    void load(std::vector<ph::Value> widgets = {}) {
        g.loadScene(scene(std::move(widgets), {object("Panel", {0, 0}, {component("ClickPanel")}), receiver()}));
        panel = g.component<ClickPanel>("Panel");
        g.step();  // one pass puts the button on screen
    }
    // The button's rectangle (10, 10, 200, 50 from the top left) from the bottom left of 540x960.
    const glm::vec2 onButton{110.0f, 960.0f - 35.0f};
    test::TestGame g;
    ClickPanel* panel = nullptr;
};

TEST_F(GuiTest, AButtonIsTrueOnTheFrameOfItsClickOnly) {
    load();
    g.press(onButton);
    g.step();
    EXPECT_EQ(panel->clicks, 0);
    g.release();
    g.step();
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(panel->clickFrames, std::vector<uint64_t>{ph::Time::frameCount()});
    g.step(3);
    EXPECT_EQ(panel->clicks, 1);
    // Sliding off before the release, or pressing beside it and sliding on, does not click.
    g.drag(onButton, {400, 500});
    g.drag({400, 500}, onButton);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(GuiTest, ControlsAreDrawnOnTheGuiLayerFromTheTopLeft) {
    load();
    test::RecordingCanvas canvas;
    g.step();
    ASSERT_EQ(canvas.sprites.size(), 1u);
    EXPECT_EQ(canvas.sprites[0].layer, ph::CanvasLayer::Gui);
    EXPECT_EQ(canvas.sprites[0].draw.sprite, "gui-button");
    EXPECT_FLOAT_EQ(canvas.sprites[0].draw.rect.y, 960.0f - 60.0f);
    const ph::TextDraw* label = canvas.text("Clicks = 0");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->rect.x, 10.0f);
    EXPECT_FLOAT_EQ(label->rect.y, 960.0f - 140.0f);
    EXPECT_EQ(label->alignX, -1);
    EXPECT_EQ(label->alignY, 1);
    EXPECT_NE(canvas.text("Play"), nullptr);
    g.press(onButton);
    canvas.clear();
    g.step();
    EXPECT_EQ(canvas.sprites[0].draw.sprite, "gui-button-pressed");
    g.release();
    canvas.clear();
    g.step();
    EXPECT_EQ(canvas.sprites[0].draw.sprite, "gui-button-hover");
    EXPECT_NE(canvas.text("Clicks = 1"), nullptr);
}

TEST_F(GuiTest, AGuiButtonTakesThePressBeforeTheWidgetsUnderIt) {
    load({object("Under", {0, 0},
                 {component("SpriteWidget", {{"size", {720, 1280}}}),
                  component("Button", {{"onClick", ph::Value::array({binding("Receiver", "Ping")})}})})});
    g.tap(onButton);
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(g.component<test::Probe>("Receiver")->pings, 0);
    g.tap(glm::vec2(270, 480));  // away from the GUI button the widget gets it
    EXPECT_EQ(g.component<test::Probe>("Receiver")->pings, 1);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(GuiTest, NothingClicksWhileInputIsBlocked) {
    load();
    ph::Input::get().setBlocked(true);
    g.tap(onButton);
    EXPECT_EQ(panel->clicks, 0);
    ph::Input::get().setBlocked(false);
    g.tap(onButton);
    EXPECT_EQ(panel->clicks, 1);
}

}  // namespace
