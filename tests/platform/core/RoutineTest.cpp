// Routines: C++ coroutines driven by the frame loop.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using test::Probe;
using test::TestGame;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerProbe();
        g.loadScene({{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}}}}}}}});
        p = g.component<Probe>("A");
        g.step();
    }
    TestGame g;
    Probe* p = nullptr;
    std::vector<std::string> steps;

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
    const size_t before = steps.size();
    g.advance(1.0f);
    EXPECT_EQ(steps.size(), before);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedTwiceIsResumedByBothDrivers) {
    ph::Routine r = counter(4, 1.0f);
    p->startRoutine(r);
    EXPECT_EQ(steps.size(), 1u);
    p->startRoutine(r);  // runs its next step at once
    EXPECT_EQ(steps.size(), 2u);
    g.advance(1.05f);   // both drivers' waits are over: two more steps
    EXPECT_EQ(steps.size(), 4u);
    g.advance(1.05f);   // one driver finishes the routine; the other then does nothing
    EXPECT_EQ(steps.back(), "end");
    EXPECT_EQ(steps.size(), 5u);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, RoutinesEndOnDeactivationAndDestructionButNotOnDisable) {
    p->startRoutine(counter(100, 0.1f));
    p->setEnabled(false);
    g.advance(0.25f);
    const size_t whileDisabled = steps.size();
    EXPECT_GT(whileDisabled, 1u);
    p->gameObject().setActive(false);
    g.advance(0.5f);
    EXPECT_EQ(steps.size(), whileDisabled);
    p->gameObject().setActive(true);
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
    g.step(3);
    auto errors = g.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["what"].get<std::string>().find("bad step"), std::string::npos);
    EXPECT_EQ(g.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    auto inner = p->startRoutine(counter(2, 0.2f));
    p->startRoutine([](std::vector<std::string>& s, ph::RoutineHandle h) -> ph::Routine {
        co_await ph::finished(h);
        s.push_back("after inner");
    }(steps, inner));
    g.advance(0.3f);
    EXPECT_NE(steps.back(), "after inner");
    g.advance(0.3f);
    EXPECT_EQ(steps.back(), "after inner");
}

}  // namespace
