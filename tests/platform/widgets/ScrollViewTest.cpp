// A scroll view shows its content through a viewport that stays put while the content moves.
#include <gtest/gtest.h>

#include "platform/widgets/ScrollView.h"
#include "support/Probe.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

// A 300x300 view at the centre; its grid holds three 300x300 pages side by side.
ph::Value pages() {
    std::vector<ph::Value> items;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Page" + std::to_string(i);
        items.push_back(object(name, {0, 0},
                               {component("SpriteWidget", {{"size", {300, 300}}, {"sprite", name}}),
                                component("Button", {{"onClick", ph::Value::array({binding("Receiver", "Say", name)})}})}));
    }
    return scene({object("View", {0, 0}, {component("ScrollView", {{"size", {300, 300}}})},
                         {object("Grid", {0, 0}, {component("Grid", {{"cellWidth", 300}})}, items)})},
                 {receiver()});
}

TEST(ScrollViewTest, OnlyContentInsideTheViewportIsDrawnAndTouched) {
    test::registerProbe();
    test::TestGame g;
    g.loadScene(pages());
    test::RecordingCanvas canvas;
    auto* probe = g.component<test::Probe>("Receiver");
    g.step();
    EXPECT_EQ(canvas.spriteNames(), std::vector<std::string>{"Page0"});
    // Page 1 lies right of the viewport: a tap there touches nothing.
    g.tap(glm::vec2(270.0f + 0.75f * 300, 480.0f));
    EXPECT_EQ(probe->lastArg, "");
    g.tap(glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(probe->lastArg, "Page0");

    auto* view = g.component<ph::ScrollView>("UI Root/View");
    view->moveTo(view->restPosition() + glm::vec3(-300, 0, 0), 8.0f);
    g.advance(3.0f);
    canvas.clear();
    g.step();
    EXPECT_EQ(canvas.spriteNames(), std::vector<std::string>{"Page1"});
    g.tap(glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(probe->lastArg, "Page1");
    // Part-way, both pages that overlap the viewport are drawn.
    view->moveTo(view->restPosition() + glm::vec3(-450, 0, 0), 0.0f);
    canvas.clear();
    g.step();
    EXPECT_EQ(canvas.spriteNames(), (std::vector<std::string>{"Page1", "Page2"}));
}

}  // namespace
