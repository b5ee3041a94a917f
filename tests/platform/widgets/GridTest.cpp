// Grid layout in rows and columns, skipping hidden children, and laying out again.
#include <gtest/gtest.h>

#include "platform/widgets/Grid.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

ph::Value gridScene(ph::Value fields, int children, int hiddenIndex = -1) {
    std::vector<ph::Value> items;
    for (int i = 0; i < children; ++i) {
        ph::Value item = object("Item" + std::to_string(i), {5, 5}, {});
        item["position"] = {5, 5, static_cast<float>(i)};
        if (i == hiddenIndex) item["active"] = false;
        items.push_back(item);
    }
    return scene({object("Grid", {0, 0}, {component("Grid", fields)}, items)});
}

glm::vec3 pos(test::TestGame& g, int i) {
    return g.find("UI Root/Grid/Item" + std::to_string(i))->transform().localPosition();
}

TEST(GridTest, ChildrenTakeCellsInOrder) {
    struct Case {
        const char* what;
        ph::Value fields;
        std::vector<glm::vec2> expected;
    };
    const Case cases[] = {
        {"one row", {{"cellWidth", 414}}, {{0, 0}, {414, 0}, {828, 0}, {1242, 0}, {1656, 0}}},
        {"rows of two", {{"cellWidth", 100}, {"cellHeight", 50}, {"maxPerLine", 2}},
         {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {"one column", {{"cellHeight", 80}, {"arrangement", "vertical"}}, {{0, 0}, {0, -80}, {0, -160}, {0, -240}, {0, -320}}},
        {"columns of three", {{"cellWidth", 10}, {"cellHeight", 20}, {"arrangement", "vertical"}, {"maxPerLine", 3}},
         {{0, 0}, {0, -20}, {0, -40}, {10, 0}, {10, -20}}},
    };
    for (const Case& c : cases) {
        test::TestGame g;
        g.loadScene(gridScene(c.fields, 5));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(glm::vec2(pos(g, i)), c.expected[static_cast<size_t>(i)]) << c.what << " item " << i;
            EXPECT_EQ(pos(g, i).z, static_cast<float>(i)) << "z stays";
        }
    }
}

TEST(GridTest, HiddenChildrenTakeNoCellAndRepositionAppliesNewCells) {
    test::TestGame g;
    g.loadScene(gridScene({{"cellWidth", 100}}, 4, 1));
    EXPECT_EQ(glm::vec2(pos(g, 0)), glm::vec2(0, 0));
    EXPECT_EQ(glm::vec2(pos(g, 1)), glm::vec2(5, 5));  // hidden: left alone
    EXPECT_EQ(glm::vec2(pos(g, 2)), glm::vec2(100, 0));
    EXPECT_EQ(glm::vec2(pos(g, 3)), glm::vec2(200, 0));
    // The carousel makes each page one screen wide, then lays out again.
    auto* grid = g.component<ph::Grid>("UI Root/Grid");
    grid->cellWidth = 540;
    g.find("UI Root/Grid/Item1")->setActive(true);
    grid->reposition();
    EXPECT_EQ(glm::vec2(pos(g, 1)), glm::vec2(540, 0));
    EXPECT_EQ(glm::vec2(pos(g, 3)), glm::vec2(1620, 0));
}

}  // namespace
