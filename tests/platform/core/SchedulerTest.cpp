// Scheduled calls by name.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using test::Probe;
using test::TestGame;

namespace {

// Checks calls scheduled by method name on a behaviour: when they fire, in what order, and what
// cancels them. Before each test, an object A with one Probe is loaded and stepped once, and p
// points at that Probe. The tests queue calls, move time on with advance, and then read the
// Probe's counters or the trace.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerProbe();
        test::trace().clear();
        g.loadScene({{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}}}}}}}});
        p = g.component<Probe>("A");
        g.step();
    }
    TestGame g;
    Probe* p = nullptr;
};

TEST_F(SchedulerTest, CallRunsOnceItsDelayHasPassed) {
    p->invoke("Ping", 0.5f);
    EXPECT_TRUE(p->isInvoking("Ping"));
    // 0.45 stops short of the 0.5 delay and the next advance reaches 0.55, leaving a margin on
    // both sides for frame steps.
    g.advance(0.45f);
    EXPECT_EQ(p->pings, 0);
    g.advance(0.1f);
    EXPECT_EQ(p->pings, 1);
    EXPECT_FALSE(p->isInvoking("Ping"));
}

TEST_F(SchedulerTest, ANameScheduledTwiceFiresTwiceAndCancelRemovesBoth) {
    p->invoke("Ping", 0.1f);
    p->invoke("Ping", 0.2f);
    g.advance(0.5f);
    EXPECT_EQ(p->pings, 2);
    p->invoke("Ping", 0.1f);
    p->invoke("Ping", 0.2f);
    p->invoke("Count", 0.1f);
    p->cancelInvoke("Ping");
    EXPECT_FALSE(p->isInvoking("Ping"));
    EXPECT_TRUE(p->isInvoking("Count"));
    g.advance(0.5f);
    // Still 2 from the first pair: both later calls were cancelled, while Count, queued under
    // another name, stayed.
    EXPECT_EQ(p->pings, 2);
}

TEST_F(SchedulerTest, CancelAllLeavesOtherBehavioursAlone) {
    ph::GameObject& b = g.world().createObject("B");
    auto* q = b.addComponent<Probe>();
    p->invoke("Ping", 0.1f);
    q->invoke("Ping", 0.1f);
    p->cancelInvoke();
    g.advance(0.2f);
    EXPECT_EQ(p->pings, 0);
    EXPECT_EQ(q->pings, 1);
}

TEST_F(SchedulerTest, RepeatingCallRunsAtItsRate) {
    p->invokeRepeating("Ping", 0.1f, 0.25f);
    g.advance(1.0f);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(p->pings, 4);
    p->cancelInvoke("Ping");
    // Without the cancel, calls at 1.1, 1.35, 1.6 and 1.85 would raise the count to 8.
    g.advance(1.0f);
    EXPECT_EQ(p->pings, 4);
}

TEST_F(SchedulerTest, CallsSurviveDisablingAndDeactivationButDieWithTheObject) {
    p->invoke("Ping", 0.1f);
    // Neither the behaviour's enabled flag nor the object's active flag holds back a scheduled
    // call.
    p->setEnabled(false);
    p->gameObject().setActive(false);
    g.advance(0.2f);
    EXPECT_EQ(p->pings, 1);
    p->invoke("Ping", 0.1f);
    // The handle is taken before the destruction because p itself can't tell whether its object
    // still exists.
    ph::Handle<Probe> h = p;
    g.world().destroy(p->gameObject());
    g.advance(0.2f);
    EXPECT_FALSE(h.alive());
    EXPECT_EQ(g.engine().scheduler().size(), 0u);
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesCalls) {
    p->invoke("Ping", 0.1f);
    ph::Time::setTimeScale(0.0f);
    g.advance(1.0f);
    EXPECT_EQ(p->pings, 0);
    // The scale is set through a static call, not on the fixture, so it is put back here. The
    // frozen second did not count towards the 0.1 delay, which the next 0.2 covers in full.
    ph::Time::setTimeScale(1.0f);
    g.advance(0.2f);
    EXPECT_EQ(p->pings, 1);
}

TEST_F(SchedulerTest, CallsRunInDueOrderThenScheduleOrder) {
    p->invoke("Count", 0.2f);
    // Ping is queued second but due first; Count and Say are both due at 0.2, so their order of
    // scheduling decides.
    p->invoke("Ping", 0.1f);
    p->invoke("Say", 0.2f);
    test::trace().clear();
    p->recordUpdates = false;
    g.advance(0.3f);
    EXPECT_EQ(test::trace(), (std::vector<std::string>{"probe:Ping", "probe:Count", "probe:Say "}));
}

TEST_F(SchedulerTest, UnknownNameLogsOneLineAndDoesNothing) {
    p->invoke("NoSuchMethod", 0.0f);
    g.step();
    auto debug = g.events("debug");
    // An unknown name counts as a debug message, not an error, so the error count below stays at
    // 0.
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_NE(debug[0]["text"].get<std::string>().find("NoSuchMethod"), std::string::npos);
    EXPECT_EQ(g.errorCount(), 0u);
}

TEST_F(SchedulerTest, MethodsCanBeCalledByNameWithAnArgument) {
    EXPECT_TRUE(p->callMethod("Say", "hello"));
    EXPECT_EQ(p->lastArg, "hello");
    EXPECT_TRUE(p->callMethod("Count", 3));
    EXPECT_EQ(p->number, 3);
    EXPECT_FALSE(p->callMethod("Nope"));
}

}  // namespace
