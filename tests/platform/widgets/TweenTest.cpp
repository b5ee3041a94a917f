// Tweens: timing forward and back, delays, styles, time scale, on-finished callbacks, tweens
// started from code, removal, and each property kind.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/TweenScale.h"
#include "support/Probe.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

// Checks tweens by advancing a test game by known times and reading the object's transform, or
// what was drawn. The shared scene moves x from 0 to 100 in one second, so x reads as the
// percentage of the run done, and a probe counts finished runs through the authored callback.
// Tests that use the fixture's `tween`, `x()` or `pings()` must call `load` first; those that
// start tweens from code build their own scene and leave `tween` null.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerProbe(); }
    // "Badge" with a position tween from (0, 0, 0) to (100, 0, 0) and the given fields.
    void load(ph::Value tweenFields, bool active = true) {
        ph::Value f = {{"from", {0, 0, 0}}, {"to", {100, 0, 0}}, {"duration", 1.0},
                       {"onFinished", ph::Value::array({binding("Receiver", "Ping")})}};
        // `load({})` passes null, not an empty object, and `update` throws on null, hence the
        // check. Given fields replace defaults of the same name: a delay of 0.5 alone leaves the
        // ends and the duration as they are.
        if (tweenFields.is_object()) f.update(tweenFields);
        ph::Value badge = object("Badge", {40, 40}, {component("SpriteWidget", {{"sprite", "coin"}}), component("TweenPosition", f)});
        badge["active"] = active;
        g.loadScene(scene({badge}, {receiver()}));
        tween = g.component<ph::TweenPosition>("UI Root/Badge");
    }
    // Looks the object up on each call, so it must not be used once the badge is destroyed.
    float x() { return g.find("UI Root/Badge")->transform().localPosition().x; }
    int pings() { return g.component<test::Probe>("Receiver")->pings; }
    test::TestGame g;
    ph::TweenPosition* tween = nullptr;
};

TEST_F(TweenTest, AOnceTweenRunsForItsDurationThenFinishesOnce) {
    load({});
    EXPECT_FLOAT_EQ(x(), 0.0f);  // a run starts at its start value
    g.advance(0.5f);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
    EXPECT_EQ(pings(), 0);
    g.advance(0.5f);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(tween->finished());
    EXPECT_FALSE(tween->enabled());
    g.advance(1.0f);
    EXPECT_EQ(pings(), 1);
}

TEST_F(TweenTest, PlayingInReverseGoesBackAndFinishesAgain) {
    load({});
    g.advance(1.0f);
    // The finished tween is at 100, so a quarter second back gives 75. From there 0.1 s forward
    // gives 85, and the 0.85 s back further down is just the way left to 0.
    tween->playReverse();
    g.advance(0.25f);
    EXPECT_NEAR(x(), 75.0f, 1e-3f);
    // Turning round mid-way continues from where it is.
    tween->playForward();
    g.advance(0.1f);
    EXPECT_NEAR(x(), 85.0f, 1e-3f);
    tween->playReverse();
    g.advance(0.85f);
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    // One finish for each end reached; turning round mid-way counted none.
    EXPECT_EQ(pings(), 2);
    // Playing forward from the far end plays the whole run again.
    tween->playForward();
    EXPECT_FLOAT_EQ(x(), 0.0f);
    g.advance(1.0f);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(pings(), 3);
}

// With 0.5 s of delay the run lasts from 0.5 s to 1.5 s: x is 0 at 0.5 s, 50 at 1.0 s and 100 at
// 1.5 s.
TEST_F(TweenTest, TheDelayHoldsTheStartValue) {
    load({{"delay", 0.5}});
    g.advance(0.5f);
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    g.advance(0.5f);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
    g.advance(0.5f);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(pings(), 1);
}

TEST_F(TweenTest, ATimeScaleOfZeroFreezesTweensThatDoNotIgnoreIt) {
    load({});
    g.advance(0.25f);
    ph::Time::setTimeScale(0.0f);
    g.advance(2.0f);
    EXPECT_NEAR(x(), 25.0f, 1e-3f);
    EXPECT_EQ(pings(), 0);
    // The frozen 2 s are not made up for: the run goes on from 25, and 0.25 s of unscaled time
    // brings it to 50.
    tween->ignoreTimeScale = true;
    g.advance(0.25f);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
    // The scale is set through a static function, so it is put back rather than left at zero for
    // the next test.
    ph::Time::setTimeScale(1.0f);
}

TEST(TweenStyleTest, LoopAndPingPongNeverFinish) {
    struct Case {
        const char* style;
        float at15, at175;  // x after 1.5 s and 1.75 s
        bool forwardAt15;
    };
    // Both styles read 50 after 1.5 s: the loop is half-way through its second run, the ping-pong
    // half-way back. Only the direction and the next quarter second, 75 against 25, tell them
    // apart.
    const Case cases[] = {{"loop", 50.0f, 75.0f, true}, {"pingpong", 50.0f, 25.0f, false}};
    for (const Case& c : cases) {
        test::TestGame game;
        ph::Value obj = object("Bounce", {0, 0},
                               {component("TweenPosition", {{"from", {0, 0, 0}}, {"to", {100, 0, 0}}, {"style", c.style}})});
        game.loadScene({{"objects", ph::Value::array({obj})}});
        auto* t = game.component<ph::TweenPosition>("Bounce");
        auto x = [&] { return game.find("Bounce")->transform().localPosition().x; };
        game.advance(0.75f);
        EXPECT_NEAR(x(), 75.0f, 1e-3f) << c.style;
        game.advance(0.75f);
        EXPECT_NEAR(x(), c.at15, 1e-3f) << c.style;
        EXPECT_EQ(t->forward(), c.forwardAt15) << c.style;
        game.advance(0.25f);
        EXPECT_NEAR(x(), c.at175, 1e-3f) << c.style;
        EXPECT_FALSE(t->finished()) << c.style;
        EXPECT_TRUE(t->enabled()) << c.style;
    }
}

TEST_F(TweenTest, DisablingPausesAndEnablingResumesOrReplaysAFinishedRun) {
    load({});
    g.advance(0.5f);
    // The second spent disabled does not count: 0.5 s before it and 0.5 s after it make the full
    // run.
    tween->setEnabled(false);
    g.advance(1.0f);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
    tween->setEnabled(true);
    g.advance(0.5f);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    tween->setEnabled(true);  // already off after finishing: on again replays from the start
    EXPECT_FLOAT_EQ(x(), 0.0f);
    g.advance(1.0f);
    EXPECT_EQ(pings(), 2);
}

TEST_F(TweenTest, RewindingAPingPongOnItsWayBackPutsItAtTheStartAndTheNextEnablePlaysForward) {
    load({{"style", "pingpong"}});
    g.advance(1.5f);  // on its way back, half-way
    ASSERT_FALSE(tween->forward());
    tween->rewind();
    EXPECT_FALSE(tween->enabled());
    EXPECT_FLOAT_EQ(x(), 0.0f);
    g.advance(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f) << "a rewound tween stays stopped";
    tween->setEnabled(true);
    g.advance(0.25f);
    EXPECT_NEAR(x(), 25.0f, 1e-3f);
    EXPECT_TRUE(tween->forward());
}

TEST_F(TweenTest, ATweenOnAHiddenObjectStartsWhenItIsShown) {
    // The badge's own x of 40 differs from the tween's start of 0, so a tween that ran or even
    // applied its start while hidden would show.
    load({}, false);
    g.advance(1.0f);
    EXPECT_FLOAT_EQ(x(), 40.0f);  // untouched while hidden
    g.find("UI Root/Badge")->setActive(true);
    g.advance(0.5f);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
}

TEST_F(TweenTest, OnFinishedCallbacksFromCodeRunAfterTheAuthoredOnesAndMayDestroyTheObject) {
    load({});
    std::vector<int> seen;
    tween->onFinished.add([&] {
        // The probe's count is already 1 here, which shows that the authored Ping ran first. The
        // destroy then happens inside the tween's own callback.
        seen.push_back(pings());
        g.world().destroy(*g.find("UI Root/Badge"));
    });
    g.advance(1.0f);
    EXPECT_EQ(seen, std::vector<int>{1});
    g.step();
    EXPECT_EQ(g.find("UI Root/Badge"), nullptr);
}

TEST_F(TweenTest, TweenPositionFromCodeAddsATweenOrRestartsIt) {
    g.loadScene(scene({object("Treadmill", {0, 0}, {})}));
    ph::GameObject& obj = *g.find("UI Root/Treadmill");
    obj.transform().setLocalPosition({-7, 5, 2});
    ph::TweenPosition& t = ph::tweenPosition(obj, {7, 5, 2}, 0.3f);
    // A fresh tween starts from where the object is, not from its own default start.
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(-7, 5, 2));
    // Half of the 0.3 s takes x from -7 to 0 on its way to 7; y and z have equal ends and must not
    // drift.
    g.advance(0.15f);
    EXPECT_NEAR(obj.transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(obj.transform().localPosition().y, 5.0f, 1e-5f);
    EXPECT_NEAR(obj.transform().localPosition().z, 2.0f, 1e-5f);
    // Restarting from where it is now, towards a new place; still one tween on the object.
    ph::TweenPosition& again = ph::tweenPosition(obj, {-3, 5, 2}, 0.3f);
    EXPECT_EQ(&again, &t);
    EXPECT_EQ(obj.getComponents<ph::TweenPosition>().size(), 1u);
    g.advance(0.15f);
    EXPECT_NEAR(obj.transform().localPosition().x, -1.5f, 1e-3f);
    g.advance(0.15f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition().y, 5.0f);
    // A zero duration lands at once.
    ph::tweenPosition(obj, {9, 9, 9}, 0.0f);
    // No frame runs in between: the call itself has set the end value.
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(9, 9, 9));
}

TEST_F(TweenTest, ARemovedTweenStopsAtOnceAndLeavesItsObject) {
    load({});
    g.advance(0.25f);
    tween->remove();
    // Had the tween survived, x would be 75 after this.
    g.advance(0.5f);
    EXPECT_NEAR(x(), 25.0f, 1e-3f);
    EXPECT_EQ(g.component<ph::TweenPosition>("UI Root/Badge"), nullptr);
    EXPECT_EQ(pings(), 0);
}

TEST_F(TweenTest, ScaleRotationAndAlphaTweensMoveTheirProperty) {
    g.loadScene(scene({object("Fade", {0, 0}, {component("SpriteWidget", {{"sprite", "panel-bg"}, {"color", {1, 1, 1, 0.8}}})})}));
    ph::GameObject& obj = *g.find("UI Root/Fade");
    ph::tweenScale(obj, {3, 3, 1}, 1.0f);
    ph::tweenRotation(obj, {0, 0, 90}, 1.0f);
    ph::tweenAlpha(obj, 0.0f, 1.0f);
    test::RecordingCanvas canvas;
    g.advance(0.5f);
    EXPECT_NEAR(obj.transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(obj.transform().localScale().z, 1.0f, 1e-3f);
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 45.0f, 1e-2f);
    // The tween moves the widget's own alpha from 1 to 0.5 and is separate from the tint's 0.8;
    // the two multiply to 0.4 in the draw.
    EXPECT_NEAR(obj.getComponent<ph::SpriteWidget>()->alpha, 0.5f, 1e-3f);
    // What is drawn: half the alpha of the tint, twice the size at 45 degrees.
    const ph::SpriteDraw* d = canvas.sprite("panel-bg");
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->color.a, 0.4f, 1e-3f);
    EXPECT_NEAR(d->rect.w, 100 * 2 * 0.75f, 1e-2f);
    EXPECT_NEAR(d->rotation, 45.0f, 1e-2f);
    g.advance(0.5f);
    // Drops the draws of earlier frames, or the lookup below could find one of them.
    canvas.clear();
    g.step();
    EXPECT_EQ(canvas.sprite("panel-bg"), nullptr);  // faded out entirely: nothing to draw
}

TEST_F(TweenTest, EasingShapesTheRunButKeepsItsEnds) {
    load({{"easing", "easeIn"}});
    g.advance(0.5f);
    // A steady run would be at 50; easeIn has covered only a quarter of the way at half time.
    EXPECT_NEAR(x(), 25.0f, 1e-3f);
    g.advance(0.5f);
    EXPECT_FLOAT_EQ(x(), 100.0f);
}

}  // namespace
