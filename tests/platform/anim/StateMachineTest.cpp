// The state machine: bool, trigger and float transitions, exit times, speed, states that drive
// player clips or their own keyframes, the current state in the frame of play, unknown names.
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/anim/AnimScenes.h"
#include "platform/core/Json.h"
#include "support/TestGame.h"

using namespace animtest;
using test::TestGame;

namespace {

// The pet's cues as a small machine: Idle <-> Walk on a bool, ribhit back to Idle after its
// length, a trigger chain A -> B -> C, a float gate, and a state that drives the player's clip.
Value petMachine() {
    // A parameter's kind comes from its value: false makes a bool, the word "trigger" a trigger
    // and 0.0 a float. Base names its default state; Face names none, and the tests expect it to
    // start in the first state listed, Blink. C has no transition of its own, so the layer leaves
    // it through the anyState entry or a play().
    return {{"parameters", {{"walking", false}, {"go", "trigger"}, {"idle", "trigger"}, {"pace", 0.0}}},
            {"layers",
             {{{"name", "Base"},
               {"default", "Idle"},
               {"states",
                {{{"name", "Idle"},
                  {"transitions",
                   {{{"to", "Walk"}, {"when", {{{"param", "walking"}, {"is", true}}}}},
                    {{"to", "Run"}, {"when", {{{"param", "pace"}, {"above", 0.5}}}}}}}},
                 {{"name", "Walk"}, {"transitions", {{{"to", "Idle"}, {"when", {{{"param", "walking"}, {"is", false}}}}}}}},
                 {{"name", "Run"}, {"transitions", {{{"to", "Idle"}, {"when", {{{"param", "pace"}, {"below", 0.5}}}}}}}},
                 {{"name", "ribhit"}, {"length", 0.4}, {"transitions", {{{"to", "Idle"}, {"exitTime", 1}}}}},
                 {{"name", "hit"}, {"clip", "Hit"}, {"transitions", {{{"to", "Idle"}, {"exitTime", 1}}}}},
                 {{"name", "A"}, {"transitions", {{{"to", "B"}, {"when", {{{"param", "go"}}}}}}}},
                 {{"name", "B"}, {"transitions", {{{"to", "C"}, {"when", {{{"param", "go"}}}}}}}},
                 {{"name", "C"}},
                 {{"name", "BirdFlying"},
                  {"motion", clip("Flap", 0.5f, "loop", {track("Body/Arm", "rotation", {{0, {0, 0, 0}}, {0.5, {0, 0, 90}}})})}}}},
               {"anyState", {{{"to", "Idle"}, {"when", {{{"param", "idle"}}}}}}}},
              {{"name", "Face"}, {"states", {{{"name", "Blink"}}, {{"name", "Smile"}}}}}}}};
}

// Puts petMachine() on the object "Fig", beside a ClipPlayer that holds the clips "Hit" and
// "Idle". State names and clip names are separate: the state "hit" drives the clip "Hit", while
// the state "Idle" has no "clip" key and only shares its name with a clip. Both pointers refer to
// components of the loaded scene, so they must not be used once "Fig" is destroyed.
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.loadScene(figureScene({slide("Hit", 1.0f), slide("Idle", 1.0f, "loop")}, Value::object(),
                                            {{{"type", "StateMachine"}, {"fields", {{"machine", petMachine()}}}}})));
        machine = g.component<ph::StateMachine>("Fig");
        player = g.component<ph::ClipPlayer>("Fig");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the machine
        // without checking it for null.
        ASSERT_NE(machine, nullptr);
    }
    std::string state(size_t layer = 0) const { return machine->currentState(layer).fullPath(); }
    // Counts every "debug" event so far, so a test has to compare it with a count taken earlier.
    size_t debugLines() const { return g.events("debug").size(); }

    TestGame g;
    ph::StateMachine* machine = nullptr;
    ph::ClipPlayer* player = nullptr;
};

TEST_F(StateMachineTest, StartsInEachLayersDefaultState) {
    EXPECT_EQ(state(0), "Base.Idle");
    EXPECT_EQ(state(1), "Face.Blink");
    EXPECT_EQ(machine->layerCount(), 2u);
}

TEST_F(StateMachineTest, FollowsATransitionWhenABoolIsSet) {
    g.step();
    machine->setBool("walking", true);
    EXPECT_TRUE(machine->getBool("walking"));
    EXPECT_EQ(state(), "Base.Idle") << "transitions are followed in the animation step";
    g.step();
    EXPECT_EQ(state(), "Base.Walk");
    // Walk's one transition wants "walking" to be false, so ten more steps must not move the
    // layer.
    g.step(10);
    EXPECT_EQ(state(), "Base.Walk");
    machine->setBool("walking", false);
    g.step();
    EXPECT_EQ(state(), "Base.Idle");
}

TEST_F(StateMachineTest, FollowsAFloatAboveAndBelowItsThreshold) {
    // 0.5 is exact in binary, so the check meets the threshold itself and shows that "above" is
    // strict.
    machine->setFloat("pace", 0.5f);
    g.step();
    EXPECT_EQ(state(), "Base.Idle") << "0.5 is not above 0.5";
    machine->setFloat("pace", 0.75f);
    g.step();
    EXPECT_EQ(state(), "Base.Run");
    EXPECT_FLOAT_EQ(machine->getFloat("pace"), 0.75f);
    // 0.25 is below Run's limit and not above Idle's, so the layer goes back once and does not
    // bounce between the two.
    machine->setFloat("pace", 0.25f);
    g.step();
    EXPECT_EQ(state(), "Base.Idle");
}

TEST_F(StateMachineTest, LeavesAStateAfterItsExitTimeScaledBySpeed) {
    struct Case {
        float speed;
        int frames;  // 0.4 s at 60 fps over the speed
    };
    // The frame counts are 0.4 * 60 / speed: 24 at speed 1, 12 at speed 2 and 48 at speed 0.5. The
    // state ends each round in Idle, so the next play() enters "ribhit" afresh.
    for (const Case& c : {Case{1.0f, 24}, Case{2.0f, 12}, Case{0.5f, 48}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        machine->setSpeed(c.speed);
        ASSERT_TRUE(machine->play("ribhit"));
        // Stops one frame short of the exit. At speed 1 the normalized time is then 23/24, about
        // 0.958, and the next step brings it to the exit time of 1.
        g.step(c.frames - 1);
        EXPECT_EQ(state(), "Base.ribhit");
        EXPECT_NEAR(machine->currentState().normalizedTime(), float(c.frames - 1) / float(c.frames), 1e-3f);
        g.step();
        EXPECT_EQ(state(), "Base.Idle");
    }
}

TEST_F(StateMachineTest, StateDrivingAClipPlaysItAndLeavesWhenTheClipEnds) {
    // The clip's speed and the machine's speed multiply while the state drives the clip: 2.5 * 2 =
    // 5, so one second of clip passes in 0.2 s.
    player->setSpeed("Hit", 2.5f);
    machine->setSpeed(2.0f);
    ASSERT_TRUE(machine->play("hit"));
    EXPECT_TRUE(player->isPlaying("Hit"));
    EXPECT_FLOAT_EQ(machine->currentState().length(), 1.0f) << "the clip's length at speed 1";
    EXPECT_FLOAT_EQ(player->speed("Hit"), 2.5f) << "the machine leaves the clip's own speed alone";
    g.step(11);  // 1 s / (2.5 * 2) = 12 frames
    EXPECT_EQ(state(), "Base.hit");
    EXPECT_TRUE(player->isPlaying("Hit"));
    // The twelfth step both ends the clip and follows the exit to Idle; there is no extra frame in
    // between.
    g.step();
    EXPECT_FALSE(player->isPlaying("Hit"));
    EXPECT_EQ(state(), "Base.Idle");
    // Without the machine's factor of 2, the clip needs 1 s / 2.5 = 0.4 s, which is 24 frames.
    player->play("Hit");
    g.step(24);
    EXPECT_FALSE(player->isPlaying("Hit")) << "played by itself, the clip runs at its own speed again";
}

TEST_F(StateMachineTest, ATriggerIsConsumedByOneTransition) {
    machine->play("A");
    machine->setTrigger("go");
    g.step();
    EXPECT_EQ(state(), "Base.B");
    // B's transition to C tests "go" as well, so a trigger left set after A -> B would carry the
    // layer on to C here.
    g.step(5);
    EXPECT_EQ(state(), "Base.B") << "the trigger went with the first transition";
    machine->play("C");
    machine->setTrigger("go");
    g.step(3);
    EXPECT_EQ(state(), "Base.C") << "C does not test it, so it waits";
    // The trigger set in C is still waiting, so A leaves on the next step without a new
    // setTrigger(). The step after that stays in B because the trigger is used up.
    machine->play("A");
    g.step();
    EXPECT_EQ(state(), "Base.B");
    g.step();
    EXPECT_EQ(state(), "Base.B");
    machine->setTrigger("go");
    // Set and reset before a step, the trigger is never seen by B's transition.
    machine->resetTrigger("go");
    g.step();
    EXPECT_EQ(state(), "Base.B");
}

TEST_F(StateMachineTest, AnyStateTransitionTakesATriggerFromEveryState) {
    // C has no transitions of its own, so reaching Idle from it shows the anyState entry at work.
    machine->play("C");
    machine->setTrigger("idle");
    g.step();
    EXPECT_EQ(state(), "Base.Idle");
    machine->setTrigger("idle");
    g.step(3);
    EXPECT_EQ(state(), "Base.Idle") << "never re-entered from itself";
}

TEST_F(StateMachineTest, CurrentStateReadsRightInTheFrameOfPlay) {
    auto* cue = g.find("Fig")->addComponent<Cue>();
    std::vector<std::string> seen;
    // The callback runs inside g.step(), so each play() and the reads after it fall in the same
    // frame. It captures `seen` by reference, which stays alive through the step, and a filled
    // `seen` keeps the body from running again.
    cue->onUpdate = [&] {
        if (!seen.empty()) return;
        machine->play("ribhit");
        // isName() must accept both the bare state name and the "Layer.State" path, and refuse the
        // state that was just left.
        const ph::StateInfo s = machine->currentState();
        seen = {s.name(), s.fullPath(), s.isName("ribhit") ? "name" : "-", s.isName("Base.ribhit") ? "path" : "-",
                s.isName("Idle") ? "wrong" : "-"};
        machine->play("Base.BirdFlying");
        seen.push_back(machine->currentState().isName("Base.BirdFlying") ? "flying" : "-");
        // The layer in the path picks where to play: this changes layer 1 only, and the last check
        // finds Base still in BirdFlying.
        machine->play("Face.Smile");
        seen.push_back(machine->currentState(1).fullPath());
    };
    g.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"ribhit", "Base.ribhit", "name", "path", "-", "flying", "Face.Smile"}));
    EXPECT_EQ(state(), "Base.BirdFlying");
}

TEST_F(StateMachineTest, StateInfoOutlivesTheMachine) {
    // The info is held by value and read after its machine's object is destroyed, so it may not
    // lean on the machine for its names.
    const ph::StateInfo s = machine->currentState();
    g.world().destroy(*g.find("Fig"));
    g.step();
    EXPECT_EQ(s.fullPath(), "Base.Idle");
}

TEST_F(StateMachineTest, OwnKeyframesPlayInTheirStateAndRestWhenItIsLeft) {
    // The keys turn the arm from 0 to 90 degrees over 0.5 s, so a quarter of a second in, it
    // stands at 45.
    ph::Transform& arm = g.find("Fig/Body/Arm")->transform();
    machine->play("BirdFlying");
    g.step(15);  // 0.25 s of the 0.5 s flap
    EXPECT_NEAR(arm.localEulerAngles().z, 45.0f, 1e-2f);
    g.step(30);  // 0.75 s: looped round to 0.25 s
    EXPECT_NEAR(arm.localEulerAngles().z, 45.0f, 1e-2f);
    // Leaving the state must bring the arm back to 0 degrees, not leave it at the 45 it last
    // showed.
    machine->play("Idle");
    g.step();
    EXPECT_NEAR(arm.localEulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(StateMachineTest, UnknownNamesChangeNothingAndLogOneLine) {
    machine->play("A");
    g.step(5);
    // No step runs between here and the end of the loop, so the time can be compared exactly: the
    // refused calls must neither advance nor restart the state.
    const float time = machine->currentState().normalizedTime();
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    // Two sorts of mistake are covered: names that do not exist, and "go" and "walking", which
    // exist but as another kind of parameter.
    const Case cases[] = {
        {"play of a missing state", [&] { return machine->play("Nope"); }},
        {"play of a missing layer", [&] { return machine->play("Top.Walk"); }},
        {"a missing bool", [&] { return machine->setBool("nope", true); }},
        {"a trigger set as a bool", [&] { return machine->setBool("go", true); }},
        {"a bool set as a trigger", [&] { return machine->setTrigger("walking"); }},
        {"a missing float", [&] { return machine->setFloat("nope", 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = debugLines();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(debugLines(), before + 1);
        EXPECT_EQ(state(), "Base.A");
        EXPECT_EQ(machine->currentState().normalizedTime(), time);
    }
    EXPECT_FALSE(machine->getBool("go"));
    // A leaves for B when "go" is set, so staying in A shows that the refused setBool() did not
    // set the trigger.
    g.step();
    EXPECT_EQ(state(), "Base.A") << "the trigger \"go\" was not set";
}

TEST_F(StateMachineTest, ButtonsCanSendItToAStateByName) {
    // "Play" acts at once, as play() does, while "SetTrigger" shows its effect only after the next
    // step.
    EXPECT_TRUE(machine->callMethod("Play", "C"));
    EXPECT_EQ(state(), "Base.C");
    machine->callMethod("SetTrigger", "idle");
    g.step();
    EXPECT_EQ(state(), "Base.Idle");
}

}  // namespace
