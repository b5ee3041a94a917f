// Frame times: the phases of a frame, the line logged for a frame a child would see stall, and the
// run's pacing figures. The clock is the test's own, moved on by hand: nothing waits.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FrameTimer.h"
#include "platform/core/Json.h"
#include "support/TestGame.h"

namespace {

double gClock = 0.0;

// Spends the given (pretend) seconds in its update.
struct SlowUpdate : ph::Behaviour {
    double seconds = 0.0;
    void update() override { gClock += seconds; }
};

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gClock = 0.0;
        ph::ComponentRegistry::global().add<SlowUpdate>("SlowUpdate");
    }
    static void useTestClock(test::TestGame& g) {
        g.engine().frameTimer().setClock([] { return gClock; });
    }
};

TEST_F(FrameTimerTest, ASlowUpdateIsLoggedWithTheSceneAndThePhase) {
    test::TestGame g;
    g.loadScene({{"objects", {{{"name", "Slow"}, {"components", {{{"type", "SlowUpdate"}}}}}}}}, "Sleepy");
    useTestClock(g);
    auto* slow = g.component<SlowUpdate>("Slow");
    slow->seconds = 0.099;  // just under the line: not logged
    g.step(3);
    EXPECT_TRUE(g.events("slow-frame").empty());
    slow->seconds = 0.150;
    g.step();
    slow->seconds = 0.0;
    g.step();
    const auto logged = g.events("slow-frame");
    ASSERT_EQ(logged.size(), 1u);
    const ph::Value& e = logged[0];
    EXPECT_EQ(e["scene"], "Sleepy");
    EXPECT_EQ(e["phase"], "update");
    EXPECT_DOUBLE_EQ(e["ms"].get<double>(), 150.0);
    EXPECT_DOUBLE_EQ(e["phases"]["update"].get<double>(), 150.0);
    EXPECT_DOUBLE_EQ(e["phases"]["draw"].get<double>(), 0.0);
    EXPECT_EQ(e["frame"], 4);
    EXPECT_EQ(ph::FrameTimer::describe(e),
              "slow frame: 150 ms in Sleepy, mostly update (animate 0 ms, draw 0 ms, input 0 ms, load 0 ms, update 150 ms)");
}

TEST_F(FrameTimerTest, NotesSayWhatASlowFrameDidAndTheLineCanBeLowered) {
    ph::FrameTimer t;
    t.setClock([] { return gClock; });
    t.setSlowFrameSeconds(0.0083);  // a frame over a 120-a-second frame counts
    t.begin();
    t.note("still picture drawn");
    t.note("rasterise and show", 0.004);
    t.note("rasterise and show", 0.002);  // twice in a frame: the times add up
    gClock += 0.012;
    t.mark(ph::FrameTimer::Draw);
    t.end();
    const ph::Value e = t.slowFrameEvent("BedRoom");
    ASSERT_TRUE(e.is_object());
    EXPECT_EQ(e["notes"], ph::Value({{"still picture drawn", 0.0}, {"rasterise and show", 6.0}}));
    EXPECT_EQ(ph::FrameTimer::describe(e), "slow frame: 12 ms in BedRoom, mostly draw (animate 0 ms, draw 12 ms, input 0 ms, "
                                           "load 0 ms, update 0 ms); did: rasterise and show 6 ms still picture drawn");
    // The next frame starts without notes, and one under the line is not logged.
    t.begin();
    gClock += 0.009;
    t.end();
    EXPECT_FALSE(t.slowFrameEvent("BedRoom").contains("notes"));
    t.begin();
    gClock += 0.008;
    t.end();
    EXPECT_TRUE(t.slowFrameEvent("BedRoom").is_null());
}

TEST_F(FrameTimerTest, ThePhasesSplitTheFrameAndTheSlowestNamesIt) {
    ph::FrameTimer t;
    t.setClock([] { return gClock; });
    t.begin();
    gClock += 0.080;
    t.mark(ph::FrameTimer::Load);
    gClock += 0.001;
    t.mark(ph::FrameTimer::Input);
    gClock += 0.010;
    t.mark(ph::FrameTimer::Update);
    gClock += 0.004;
    t.mark(ph::FrameTimer::Animate);
    gClock += 0.030;
    t.mark(ph::FrameTimer::Draw);
    gClock += 0.002;
    t.mark(ph::FrameTimer::Update);  // a phase may come back within a frame: it adds up
    EXPECT_NEAR(t.end(), 0.127, 1e-9);
    EXPECT_NEAR(t.phaseSeconds(ph::FrameTimer::Update), 0.012, 1e-9);
    EXPECT_EQ(t.slowestPhase(), ph::FrameTimer::Load);
    const ph::Value e = t.slowFrameEvent("MainRoom");
    ASSERT_TRUE(e.is_object());
    EXPECT_EQ(e["phase"], "load");
    EXPECT_DOUBLE_EQ(e["phases"]["draw"].get<double>(), 30.0);
    EXPECT_DOUBLE_EQ(e["phases"]["animate"].get<double>(), 4.0);
    // The next frame starts its phases from zero.
    t.begin();
    gClock += 0.005;
    t.mark(ph::FrameTimer::Draw);
    t.end();
    EXPECT_TRUE(t.slowFrameEvent("MainRoom").is_null());
    EXPECT_DOUBLE_EQ(t.phaseSeconds(ph::FrameTimer::Load), 0.0);
}

TEST_F(FrameTimerTest, PacingFiguresLeaveOutTheFirstFrame) {
    ph::FrameTimer t;
    t.setClock([] { return gClock; });
    EXPECT_EQ(t.percentileMs(0.5), 0.0);  // nothing timed yet
    auto frame = [&](double ms) {
        t.begin();
        gClock += ms / 1000.0;
        t.end();
    };
    frame(400.0);  // start-up
    for (int i = 0; i < 98; ++i) frame(5.0);
    frame(20.0);
    frame(9.0);  // frame 101
    EXPECT_EQ(t.frames(), 101u);
    EXPECT_DOUBLE_EQ(t.firstMs(), 400.0);
    EXPECT_NEAR(t.percentileMs(0.5), 5.0, 0.051);
    EXPECT_NEAR(t.percentileMs(0.99), 9.0, 0.051);  // 99 of the 100 frames after the first
    EXPECT_NEAR(t.percentileMs(1.0), 20.0, 0.051);
    EXPECT_NEAR(t.worstMs(), 20.0, 1e-9);
    EXPECT_EQ(t.worstFrame(), 100u);
    const ph::Value s = t.summaryEvent();
    EXPECT_EQ(s["event"], "frame-times");
    EXPECT_EQ(s["frames"], 101);
    EXPECT_DOUBLE_EQ(s["worstMs"].get<double>(), 20.0);
    // A frame far beyond the histogram still counts, in its last bin.
    frame(5000.0);
    EXPECT_NEAR(t.worstMs(), 5000.0, 1e-9);
    EXPECT_GE(t.percentileMs(1.0), 999.0);
}

}  // namespace
