// The strips that scroll by themselves: one item out every 3 seconds to the far end, then back,
// turning at each end; the narrower variant; strips too short to move; and the main menu's strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/widgets/Grid.h"
#include "shop/AutoScroll.h"
#include "shop/AutoScrollVertical.h"
#include "support/TestGame.h"

using game::AutoScroll;
using test::TestGame;

namespace {

// A strip of `items` items on a scroll view starting at local x `startX`.
ph::Value stripScene(const std::string& type, int items, float cellWidth, float startX) {
    ph::Value children = ph::Value::array();
    for (int i = 0; i < items; ++i) children.push_back({{"name", "Item " + std::to_string(i)}});
    ph::Value grid = {{"name", "Items"},
                      {"components", {{{"type", "Grid"}, {"fields", {{"cellWidth", cellWidth}}}}}},
                      {"children", children}};
    // The height of 5 is there to be checked later: scrolling may change x only.
    ph::Value strip = {{"name", "Strip"},
                       {"position", {startX, 5, 0}},
                       {"components", {{{"type", "ScrollView"}}, {{"type", type}}}},
                       {"children", {grid}}};
    return {{"objects", {strip}}};
}

// Keeps one game per test and may load several strips into it in turn. The strip pointer belongs
// to the loaded scene, so it has to be looked up again after each load.
class AutoScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<TestGame>();
        g->step();
    }
    void load(const std::string& type, int items, float cellWidth, float startX) {
        ASSERT_TRUE(g->loadScene(stripScene(type, items, cellWidth, startX)));
        strip = g->find("Strip");
        ASSERT_NE(strip, nullptr);
    }
    float x() { return strip->transform().localPosition().x; }
    // Where the strip rests after each of `moves` steps of 3 seconds (sampled half-way between two).
    std::vector<float> rests(int moves) {
        std::vector<float> out;
        // Moves fall at 3, 6 and 9 seconds after the load, so the samples land at 4.5, 7.5 and
        // 10.5, well clear of a strip in motion.
        g->advance(1.5f);
        for (int i = 0; i < moves; ++i) {
            g->advance(3.0f);
            out.push_back(x());
        }
        return out;
    }

    std::unique_ptr<TestGame> g;
    ph::GameObject* strip = nullptr;
};

TEST_F(AutoScrollTest, EachStepMovesOneItemTowardsTheFarEndThenBackTurningAtTheEnds) {
    struct Case {
        const char* name;
        const char* type;
        int items;
        float width;
        float startX;
        std::vector<float> rests;
    };
    // AutoScroll's far end is the width times the items less two: 5 of 414 end at -1242. The turn
    // takes a step of its own, which is why each end appears twice. From -1000 a full move would
    // reach -1414 and is held at -1242. The narrow strip counts items less one, so 3 of 360 end at
    // -720. With its way back ending at -300, -350 is still too far out and one more move follows:
    // -350 + 360 = 10, held at 0.
    const std::vector<Case> cases = {
        {"5 items of 414", "AutoScroll", 5, 414, 0,
         {-414, -828, -1242, -1242, -828, -414, 0, 0, -414, -828}},
        {"the far end clamps a shorter move", "AutoScroll", 5, 414, -1000, {-1242, -1242, -828, -414, 0, 0, -414}},
        {"the narrow strip's far end is one item further out", "AutoScrollVertical", 3, 360, 0,
         {-360, -720, -720, -360, 0, 0, -360}},
        {"the way back ends once x is -400 or above", "AutoScroll", 2, 414, -380, {-380, -380, -380, -380}},
        {"the narrow strip's way back ends at -300", "AutoScrollVertical", 1, 360, -350, {-350, 0, 0, 0}},
        {"two items never move", "AutoScroll", 2, 414, 0, {0, 0, 0, 0, 0}},
        {"one item never moves", "AutoScroll", 1, 414, 0, {0, 0, 0, 0}},
        {"one narrow item never moves", "AutoScrollVertical", 1, 360, 0, {0, 0, 0, 0}},
    };
    // The cases share one game, and each load replaces the strip of the case before.
    for (const Case& c : cases) {
        load(c.type, c.items, c.width, c.startX);
        const std::vector<float> got = rests(static_cast<int>(c.rests.size()));
        ASSERT_EQ(got.size(), c.rests.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.rests[i], 1e-3) << c.name << ", step " << i + 1;
        EXPECT_FLOAT_EQ(strip->transform().localPosition().y, 5.0f) << c.name;
        // The count runs over the whole game, so a warning from an early case also fails the later
        // ones.
        EXPECT_EQ(g->countEvents("warning"), 0) << c.name;
    }
}

TEST_F(AutoScrollTest, AMoveComesThreeSecondsAfterEnablingAndTheDirectionIsKept) {
    load("AutoScroll", 4, 414, 0);
    // Four items put the far end at -828, so two moves reach it and the next step is the turn.
    EXPECT_EQ(rests(2), (std::vector<float>{-414, -828}));
    g->advance(3.0f);  // the turn at the far end: no move
    auto* scroll = strip->getComponent<AutoScroll>();
    EXPECT_FALSE(scroll->movingOut());
    scroll->setEnabled(false);
    // Long enough for three moves if the timer still ran.
    g->advance(9.0f);
    EXPECT_FLOAT_EQ(x(), -828.0f) << "no move while disabled";
    scroll->setEnabled(true);
    // The old rhythm would have moved the strip 1.5 seconds after enabling, at 21 seconds since
    // the load, so a look after 2.5 seconds tells a fresh wait from a resumed one.
    g->advance(2.5f);
    EXPECT_FLOAT_EQ(x(), -828.0f) << "a fresh 3 s wait after enabling";
    g->advance(2.0f);
    EXPECT_NEAR(x(), -414.0f, 1e-3) << "on the way back, as before";
}

TEST_F(AutoScrollTest, AStripWithoutAGridIsReportedAndStays) {
    const ph::Value scene = ph::Value::parse(R"({"objects": [
      {"name": "Strip", "components": [{"type": "ScrollView"}, {"type": "AutoScroll"}], "children": [{"name": "A"}]}
    ]})");
    ASSERT_TRUE(g->loadScene(scene));
    strip = g->find("Strip");
    g->advance(10.0f);
    // Ten seconds cover three moves that must not happen, and the single warning below shows that
    // it isn't repeated at each of them.
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(g->countEvents("warning", {{"text", "the scrolling strip Strip has no grid under it"}}), 1);
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST_F(AutoScrollTest, AGridOfAnotherWidthIsReported) {
    // The strip moves by 414 whatever the grid says, so cells of 400 would drift out of line. The
    // warning is there straight after the load, before another frame.
    load("AutoScroll", 4, 400, 0);
    EXPECT_EQ(g->countEvents("warning"), 1);
}

TEST_F(AutoScrollTest, TheMainMenusPetsScrollByThemselves) {
    TestGame::Options o;
    o.realAssets = true;
    o.extra.startScene = "MainScene";
    // The fixture's game has to go first, since the assignment would otherwise build the second
    // one beside it.
    g.reset();
    g = std::make_unique<TestGame>(std::move(o));
    g->step();
    auto* scroll = g->world().findComponent<AutoScroll>();
    ASSERT_NE(scroll, nullptr);
    // Pointing the fixture at the menu's strip lets x() and rests() work on it unchanged.
    strip = &scroll->gameObject();
    const auto* grid = strip->getComponentInChildren<ph::Grid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->cellWidth, 414.0f) << "the strip moves by one card";
    // Four pets at 414 give a far end of -828, two moves out.
    EXPECT_EQ(scroll->items(), 4);
    EXPECT_EQ(g->countEvents("warning"), 0);
    // Cat and dog, dog and owl, owl and turtle, and back.
    EXPECT_EQ(rests(5), (std::vector<float>{-414, -828, -828, -414, 0}));
}

}  // namespace
