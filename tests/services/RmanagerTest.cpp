// The review requester: a request at its start and every 120 s after a first repeat at 30 s, a
// launch for every granted request, and one requester across scene loads.
#include <gtest/gtest.h>

#include "platform/services/InGameReview.h"
#include "services/Rmanager.h"
#include "support/TestGame.h"

using game::Rmanager;
using test::TestGame;

namespace {

const ph::Value kScene = {{"objects", {{{"name", "Reviews"}, {"components", {{{"type", "Rmanager"}}}}}}}};
const ph::Value kOtherScene = {{"objects", {{{"name", "Other"}}}}};

std::unique_ptr<TestGame> gameWithReview(ph::Value review) {
    TestGame::Options o;
    o.fps = 10.0f;  // minutes of game time in few frames
    o.extra.deployment = {{"review", std::move(review)}};
    return std::make_unique<TestGame>(std::move(o));
}

int countOf(const TestGame& g, const std::string& action) {
    int n = 0;
    for (auto& e : g.events("review")) n += e["action"] == action;
    return n;
}

TEST(RmanagerTest, ItRequestsAtItsStartAfterThirtySecondsAndThenEveryTwoMinutes) {
    auto g = gameWithReview({{"promptIntervalSeconds", 1000}});
    g->loadScene(kScene, "Reviews");
    g->step();
    EXPECT_EQ(countOf(*g, "requested"), 1);
    g->advance(1.0f);
    EXPECT_EQ(countOf(*g, "launched"), 1);  // the granted flow is launched
    g->advance(28.8f);
    EXPECT_EQ(countOf(*g, "requested"), 1);
    g->advance(0.3f);
    EXPECT_EQ(countOf(*g, "requested"), 2);  // 30 s
    g->advance(120.0f);
    EXPECT_EQ(countOf(*g, "requested"), 3);  // 150 s
    g->advance(120.0f);
    EXPECT_EQ(countOf(*g, "requested"), 4);  // 270 s
    g->advance(1.0f);
    EXPECT_EQ(countOf(*g, "launched"), 4);
    EXPECT_EQ(countOf(*g, "shown"), 0);  // the store's quota keeps the prompt away
}

TEST(RmanagerTest, AFailedRequestIsDroppedSilently) {
    auto g = gameWithReview({{"result", "error"}});
    g->loadScene(kScene, "Reviews");
    g->advance(31.0f);
    EXPECT_EQ(countOf(*g, "requested"), 2);
    EXPECT_EQ(countOf(*g, "error"), 2);
    EXPECT_EQ(countOf(*g, "launched"), 0);
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST(RmanagerTest, ASecondRequesterInALaterSceneRemovesItselfAndTheFirstKeepsItsSchedule) {
    auto g = gameWithReview(ph::Value::object());
    g->loadScene(kScene, "Reviews");
    g->step();
    const ph::Handle<Rmanager> first = Rmanager::Instance();
    ASSERT_TRUE(first.alive());
    g->loadScene(kOtherScene, "Other");
    g->advance(10.0f);
    g->loadScene(kScene, "Reviews");
    g->step();
    EXPECT_EQ(Rmanager::Instance(), first.get());
    EXPECT_EQ(g->world().findComponents<Rmanager>().size(), 1u);
    EXPECT_EQ(countOf(*g, "requested"), 1);  // the newcomer asked for nothing
    g->advance(20.0f);
    EXPECT_EQ(countOf(*g, "requested"), 2);  // the first one's 30 s repeat
}

TEST(RmanagerTest, TheBootRequesterRunsFromTheFirstFrameOfEveryRun) {
    TestGame::Options o;
    o.realAssets = true;
    TestGame g(o);
    ASSERT_NE(Rmanager::Instance(), nullptr);
    EXPECT_TRUE(Rmanager::Instance()->gameObject().kept());
    g.step();
    EXPECT_EQ(countOf(g, "requested"), 1);
    EXPECT_EQ(g.events("scene").size(), 1u);
    EXPECT_EQ(g.engine().log().events().front()["event"], "scene");  // the run's log still opens with its scene
}

}  // namespace
