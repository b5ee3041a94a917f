// The virtual portrait screen on real screens of both orientations, and how widgets are placed:
// anchors, pivots, parents, scale and rotation.
#include <gtest/gtest.h>

#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

ph::Value widget(glm::vec2 size, ph::Value extra = ph::Value::object()) {
    ph::Value f = {{"size", {size.x, size.y}}};
    f.update(extra);
    return component("Widget", f);
}

ph::Value placementScene() {
    return scene({
        object("Centre", {0, 0}, {widget({100, 100})},
               {object("Child", {50, 0}, {widget({10, 10})})}),
        object("TopRight", {0, 0}, {widget({100, 50}, {{"anchor", {1, 1}}, {"pivot", {1, 1}}})}),
        object("BottomLeft", {10, 20}, {widget({100, 100}, {{"anchor", {0, 0}}, {"pivot", {0, 0}}})}),
        object("Box", {-200, -100}, {widget({400, 200}, {{"pivot", {0, 0}}})},
               {object("Corner", {0, 0}, {widget({50, 50}, {{"anchor", {1, 1}}, {"pivot", {1, 1}}})})}),
    });
}

struct Expected {
    const char* path;
    float x, y, w, h;  // screen pixels from the bottom left
};

struct ScreenCase {
    glm::ivec2 screen;
    float scale;
    glm::vec2 virtualSize;
    std::vector<Expected> rects;
};

void expectRect(test::TestGame& g, const Expected& e) {
    auto* w = g.component<ph::Widget>(std::string("UI Root/") + e.path);
    ASSERT_NE(w, nullptr) << e.path;
    const ph::ScreenRect r = w->screenRect();
    EXPECT_NEAR(r.x, e.x, 1e-3f) << e.path;
    EXPECT_NEAR(r.y, e.y, 1e-3f) << e.path;
    EXPECT_NEAR(r.w, e.w, 1e-3f) << e.path;
    EXPECT_NEAR(r.h, e.h, 1e-3f) << e.path;
}

TEST(UIRootTest, TheVirtualScreenFitsInsideBothOrientations) {
    // Portrait 540x960 is exactly 0.75 of 720x1280. Landscape 960x540 fits the 1280 virtual
    // pixels into 540 (0.421875) and the width grows to 960 / 0.421875 = 2275.56 virtual pixels.
    const ScreenCase cases[] = {
        {{540, 960}, 0.75f, {720, 1280},
         {{"Centre", 232.5f, 442.5f, 75, 75},
          {"Centre/Child", 303.75f, 476.25f, 7.5f, 7.5f},
          {"TopRight", 465, 922.5f, 75, 37.5f},
          {"BottomLeft", 7.5f, 15, 75, 75},
          {"Box/Corner", 382.5f, 517.5f, 37.5f, 37.5f}}},
        {{960, 540}, 0.421875f, {2275.5556f, 1280},
         {{"Centre", 458.90625f, 248.90625f, 42.1875f, 42.1875f},
          {"Centre/Child", 498.984375f, 267.890625f, 4.21875f, 4.21875f},
          {"TopRight", 917.8125f, 518.90625f, 42.1875f, 21.09375f},
          {"BottomLeft", 4.21875f, 8.4375f, 42.1875f, 42.1875f},
          {"Box/Corner", 543.28125f, 291.09375f, 21.09375f, 21.09375f}}},
    };
    for (const ScreenCase& c : cases) {
        test::TestGame g;
        g.engine().setScreenSize(c.screen);
        g.loadScene(placementScene());
        auto* root = g.component<ph::UIRoot>("UI Root");
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(root->scale(), c.scale);
        EXPECT_NEAR(root->virtualScreenSize().x, c.virtualSize.x, 1e-2f);
        EXPECT_NEAR(root->virtualScreenSize().y, c.virtualSize.y, 1e-2f);
        const glm::vec2 topRight = root->virtualToScreen(root->virtualScreenSize() * 0.5f);
        EXPECT_NEAR(topRight.x, static_cast<float>(c.screen.x), 1e-3f);
        EXPECT_NEAR(topRight.y, static_cast<float>(c.screen.y), 1e-3f);
        EXPECT_NEAR(root->screenToVirtual(topRight).x, c.virtualSize.x * 0.5f, 1e-2f);
        for (const Expected& e : c.rects) expectRect(g, e);
    }
}

TEST(UIRootTest, TheRectangleFollowsTheTransformAsItChanges) {
    test::TestGame g;
    g.loadScene(placementScene());
    ph::GameObject* centre = g.find("UI Root/Centre");
    auto* child = g.component<ph::Widget>("UI Root/Centre/Child");
    centre->transform().setLocalPosition({100, 0, 0});
    centre->transform().setLocalScale({2, 2, 1});
    // The child sits 50 * 2 to the right of its parent's origin and is twice as big.
    const ph::ScreenRect r = child->screenRect();
    EXPECT_NEAR(r.x + r.w * 0.5f, 270.0f + 0.75f * (100 + 100), 1e-3f);
    EXPECT_NEAR(r.w, 15.0f, 1e-3f);
    // Turned a quarter, a wide widget stands tall: the point above its centre is on it.
    ph::GameObject* box = g.find("UI Root/Box");
    box->transform().setLocalPosition({0, 0, 0});
    box->transform().setLocalEulerAngles({0, 0, 90});
    auto* boxWidget = box->getComponent<ph::Widget>();
    // Pivot at the bottom left: the 400x200 box now spans x from -200 to 0, y from 0 to 400.
    EXPECT_TRUE(boxWidget->containsScreenPoint({270.0f - 0.75f * 100, 480.0f + 0.75f * 350}));
    EXPECT_FALSE(boxWidget->containsScreenPoint({270.0f + 0.75f * 100, 480.0f + 0.75f * 50}));
    const ph::ScreenRect b = boxWidget->screenRect();
    EXPECT_NEAR(b.w, 150.0f, 1e-3f);
    EXPECT_NEAR(b.h, 300.0f, 1e-3f);
}

TEST(UIRootTest, WidgetsOutsideARootUseTheDefaultVirtualScreen) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array({object("Loose", {0, 640}, {widget({100, 100})})})}});
    const ph::ScreenRect r = g.component<ph::Widget>("Loose")->screenRect();
    EXPECT_NEAR(r.x, 232.5f, 1e-3f);
    EXPECT_NEAR(r.y, 960.0f - 37.5f, 1e-3f);
}

TEST(UIRootTest, AnObjectWithoutAWidgetCoversItsParentsRectangle) {
    // "Bar" has no widget: its children anchor to the screen's edges, shifted by Bar's position.
    test::TestGame g;
    g.loadScene(scene({object("Bar", {0, 30}, {},
                              {object("Left", {0, 0}, {widget({100, 100}, {{"anchor", {0, 0}}, {"pivot", {0, 0}}})})})}));
    const ph::ScreenRect r = g.component<ph::Widget>("UI Root/Bar/Left")->screenRect();
    EXPECT_NEAR(r.x, 0.0f, 1e-3f);
    EXPECT_NEAR(r.y, 30 * 0.75f, 1e-3f);
}

TEST(UIRootTest, AWidgetOffersItsCentreToScriptedTaps) {
    test::TestGame g;
    g.loadScene(placementScene());
    const glm::vec2 p = g.pointOf("UI Root/TopRight");
    EXPECT_NEAR(p.x, 540.0f - 37.5f, 1e-3f);
    EXPECT_NEAR(p.y, 960.0f - 18.75f, 1e-3f);
}

}  // namespace
