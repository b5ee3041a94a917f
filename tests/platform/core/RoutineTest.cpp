// Routines: C++ coroutines driven by the frame loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using test::Probe;
using test::TestGame;

namespace {

// Checks how the scheduler drives routines: starting, waiting, stopping, failing and clearing. The
// tests start coroutines through the Probe p, move the game on by frames with step or by seconds
// with advance, and read the shared steps log to see how far each routine got. The lambda
// coroutines take what they need as parameters, since captures would die with the temporary lambda
// before the first resume. References handed to them point at fixture members or test locals,
// which must outlive the routine's last step.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerProbe();
        g.loadScene({{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}}}}}}}});
        p = g.component<Probe>("A");
        // One frame passes before each test, so the Probe's first frame is over when routines
        // start.
        g.step();
    }
    TestGame g;
    Probe* p = nullptr;
    std::vector<std::string> steps;

    // Logs before each wait and once after the last, so n waits give n + 1 entries: counter(2,
    // 0.5f) logs "step 0" at once, "step 1" after 0.5 s and "end" after 1 s.
    ph::Routine counter(int n, float wait) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("step " + std::to_string(i));
            co_await ph::seconds(wait);
        }
        steps.push_back("end");
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndSecondWaitsUseScaledTime) {
    auto h = p->startRoutine(counter(2, 0.5f));
    EXPECT_EQ(steps, (std::vector<std::string>{"step 0"}));
    g.advance(0.45f);
    EXPECT_EQ(steps.size(), 1u);
    g.advance(0.1f);
    EXPECT_EQ(steps.size(), 2u);
    // The second 0.5 s wait has begun by now. Two seconds at scale 0 do not shorten it; the 0.55 s
    // after the scale is restored finish it.
    ph::Time::setTimeScale(0.0f);
    g.advance(2.0f);
    EXPECT_EQ(steps.size(), 2u);
    ph::Time::setTimeScale(1.0f);
    g.advance(0.55f);
    EXPECT_EQ(steps.back(), "end");
    EXPECT_EQ(g.engine().routines().state(h), ph::RoutineScheduler::State::Finished);
}

TEST_F(RoutineTest, NextFrameAndUntilResumeInLaterFrames) {
    bool gate = false;
    p->startRoutine([](std::vector<std::string>& s, bool& gate) -> ph::Routine {
        co_await ph::nextFrame();
        s.push_back("frame");
        // The condition is looked at again in later frames: five steps with the gate shut add
        // nothing, and opening it shows only at the next step.
        co_await ph::until([&gate] { return gate; });
        s.push_back("gate");
    }(steps, gate));
    EXPECT_TRUE(steps.empty());
    g.step();
    EXPECT_EQ(steps, (std::vector<std::string>{"frame"}));
    g.step(5);
    EXPECT_EQ(steps.size(), 1u);
    gate = true;
    g.step();
    EXPECT_EQ(steps.back(), "gate");
}

TEST_F(RoutineTest, StopByHandleAndByName) {
    auto h = p->startRoutine(counter(10, 0.1f));
    p->startRoutine("named", counter(10, 0.1f));
    p->stopRoutine(h);
    p->stopRoutine("named");
    // Both routines logged "step 0" when started, so the count is compared with this value and not
    // with zero. The second that follows is long enough for any surviving 0.1 s wait to add
    // entries.
    const size_t before = steps.size();
    g.advance(1.0f);
    EXPECT_EQ(steps.size(), before);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedTwiceIsResumedByBothDrivers) {
    // Kept in a variable so that the same coroutine, with one position and one loop counter, can
    // be handed to the scheduler twice.
    ph::Routine r = counter(4, 1.0f);
    p->startRoutine(r);
    EXPECT_EQ(steps.size(), 1u);
    p->startRoutine(r);  // runs its next step at once
    EXPECT_EQ(steps.size(), 2u);
    // Steps 0 and 1 ran during the two starts, so these are steps 2 and 3, one from each driver.
    g.advance(1.05f);   // both drivers' waits are over: two more steps
    EXPECT_EQ(steps.size(), 4u);
    g.advance(1.05f);   // one driver finishes the routine; the other then does nothing
    EXPECT_EQ(steps.back(), "end");
    EXPECT_EQ(steps.size(), 5u);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, RoutinesEndOnDeactivationAndDestructionButNotOnDisable) {
    p->startRoutine(counter(100, 0.1f));
    // Disabling the behaviour leaves its routines alone; only deactivating the object, below, ends
    // them.
    p->setEnabled(false);
    g.advance(0.25f);
    const size_t whileDisabled = steps.size();
    EXPECT_GT(whileDisabled, 1u);
    p->gameObject().setActive(false);
    g.advance(0.5f);
    EXPECT_EQ(steps.size(), whileDisabled);
    p->gameObject().setActive(true);
    // The first routine ended with the deactivation, so a new one is needed for the destruction to
    // have something to end.
    p->startRoutine(counter(100, 0.1f));
    g.world().destroy(p->gameObject());
    g.step();
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, AnErrorInsideARoutineIsLoggedAndEndsIt) {
    p->startRoutine([]() -> ph::Routine {
        co_await ph::nextFrame();
        throw std::runtime_error("bad step");
    }());
    // The throw comes in the first of these frames; the other two would show a second error if the
    // routine were still being driven.
    g.step(3);
    auto errors = g.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["what"].get<std::string>().find("bad step"), std::string::npos);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    // Ends after two waits, 0.4 s in all: still running at 0.3 s, over by 0.6 s.
    auto inner = p->startRoutine(counter(2, 0.2f));
    p->startRoutine([](std::vector<std::string>& s, ph::RoutineHandle h) -> ph::Routine {
        co_await ph::finished(h);
        s.push_back("after inner");
    }(steps, inner));
    g.advance(0.3f);
    EXPECT_NE(steps.back(), "after inner");
    g.advance(0.3f);
    // Being last in the log also shows that it came after the inner routine's "end".
    EXPECT_EQ(steps.back(), "after inner");
}

// Routines started inside a step make the scheduler's storage grow: the driver that is stepping
// keeps its place, and every routine started there runs to its end.
TEST_F(RoutineTest, ARoutineThatStartsManyOthersInItsStepsRunsOnAndSoDoTheyAll) {
    int finished = 0;
    auto h = p->startRoutine([](Probe* p, int& finished, std::vector<std::string>& s) -> ph::Routine {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 50; ++i)
                p->startRoutine([](int& done) -> ph::Routine {
                    co_await ph::nextFrame();
                    ++done;
                }(finished));
            s.push_back("round " + std::to_string(round));
            co_await ph::nextFrame();
        }
        s.push_back("end");
    }(p, finished, steps));
    // Round 0 already ran inside startRoutine. The next frames bring round 1, round 2 and "end",
    // so five steps also leave time for the last fifty to finish: 3 times 50 is 150.
    g.step(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"round 0", "round 1", "round 2", "end"}));
    EXPECT_EQ(finished, 150);
    EXPECT_EQ(g.engine().routines().state(h), ph::RoutineScheduler::State::Finished);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

// A stop that comes while the routine runs (from itself here, or from what it calls) holds: the
// routine is not resumed again, not even by a wait whose condition did the stopping.
TEST_F(RoutineTest, ARoutineStoppedWhileItRunsIsNeverResumedAgain) {
    ph::RoutineHandle self;
    self = p->startRoutine([](Probe* p, ph::RoutineHandle& self, std::vector<std::string>& s) -> ph::Routine {
        // The handle is assigned only when startRoutine returns, after the first step has run.
        // Waiting a frame, and taking the handle by reference, lets the routine see the real
        // value.
        co_await ph::nextFrame();
        s.push_back("stopping");
        p->stopRoutine(self);
        co_await ph::nextFrame();
        s.push_back("after the stop");
    }(p, self, steps));
    ph::RoutineHandle waiting;
    waiting = p->startRoutine([](Probe* p, ph::RoutineHandle& self, std::vector<std::string>& s) -> ph::Routine {
        co_await ph::until([p, &self] {
            p->stopRoutine(self);
            // The condition reports true, so nothing but the stop can keep the routine from going
            // on.
            return true;
        });
        s.push_back("resumed after stopping itself");
    }(p, waiting, steps));
    g.step(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"stopping"}));
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

// Clearing every routine from inside one (the engine shutting down mid-step) stops them all; the
// running one finishes its step on storage that is still there, and none runs again.
TEST_F(RoutineTest, ClearingTheRoutinesFromInsideOneStopsThemAll) {
    // A bystander with a zero wait: it would go on logging if the clear missed it, and "cleared"
    // would then not be the last entry.
    p->startRoutine(counter(100, 0.0f));
    p->startRoutine([](ph::RoutineScheduler& routines, std::vector<std::string>& s) -> ph::Routine {
        co_await ph::nextFrame();
        routines.clear();
        s.push_back("cleared");
        co_await ph::nextFrame();
        s.push_back("after the clear");
    }(g.engine().routines(), steps));
    g.step(3);
    EXPECT_EQ(steps.back(), "cleared");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "after the clear"), 0);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

}  // namespace
