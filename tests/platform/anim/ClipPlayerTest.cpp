// The clip player: clip timing counted in frames at 60 fps, poses at chosen times, switched
// children, speeds, time scale, unknown names, and the example figure of the assets.
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/anim/AnimScenes.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using namespace animtest;
using test::TestGame;

namespace {

// Steps a test game whole frames at a time and checks which clip the player reports and what poses
// it writes to the figure's children. The fixture tests first build the figure scene, in nearly
// all cases through load, which also fills the shared player pointer; they then play a clip, step,
// and read poses back through at. Expected values come from turning frames into clip time: frames
// / 60 times the clip's speed. A clip played between steps has already advanced by one frame after
// the next step, while one played inside a frame's update shows time 0 in that frame, so the two
// kinds of test count differently.
class ClipPlayerTest : public ::testing::Test {
protected:
    // The ASSERT macros return from the function they stand in, so this helper has to return void.
    void load(Value clips, Value playerFields = Value::object()) {
        ASSERT_TRUE(g.loadScene(figureScene(std::move(clips), std::move(playerFields))));
        player = g.component<ph::ClipPlayer>("Fig");
        ASSERT_NE(player, nullptr);
    }
    // The path is relative to Fig, and the found object is dereferenced at once, so it must name a
    // child that still exists.
    ph::Transform& at(const std::string& path) { return g.find("Fig/" + path)->transform(); }
    // Counts the debug lines logged so far; a test takes the number before an action and compares
    // it afterwards.
    size_t debugLines() const { return g.events("debug").size(); }

    TestGame g;
    // Points into the loaded scene and does not own the component, so it must be fetched again
    // after another scene is loaded.
    ph::ClipPlayer* player = nullptr;
};

// Each row plays from between two steps, so exactly length / speed * 60 steps finish the clip. All
// rows share one player, which is why each sets the speed it needs before playing.
TEST_F(ClipPlayerTest, OnceClipStopsAfterItsLengthOverItsSpeed) {
    load({slide("One", 1.0f), slide("Short", 1.1f), slide("Half", 0.5f)});
    struct Case {
        const char* clip;
        float speed;
        int frames;  // at 60 fps: length / speed * 60
    };
    // For example, 1.1 s at speed 5.5 lasts 0.2 s, which is 12 frames, and 0.5 s at speed 2 lasts
    // 0.25 s, which is 15.
    const Case cases[] = {{"One", 1.0f, 60}, {"One", 2.5f, 24}, {"Short", 5.5f, 12}, {"Half", 2.0f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.speed));
        ASSERT_TRUE(player->setSpeed(c.clip, c.speed));
        ASSERT_TRUE(player->play(c.clip));
        // Stops one frame short of the end: at speed 2.5, 23 frames reach 23 / 60 * 2.5 = 0.958 s
        // of a 1 s clip, and the 24th reaches 1 s.
        g.step(c.frames - 1);
        EXPECT_TRUE(player->isPlaying(c.clip));
        EXPECT_LT(at("Body/Arm").localPosition().x, 1.0f);
        g.step();
        EXPECT_FALSE(player->isPlaying(c.clip));
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->playingClip(), "");
        EXPECT_FLOAT_EQ(at("Body/Arm").localPosition().x, 1.0f) << "a once clip holds its last pose";
    }
}

TEST_F(ClipPlayerTest, ClipPlayedInsideAFrameShowsItsStartThenCountsFromTheNextFrame) {
    load({slide("One", 1.0f)});
    player->setSpeed("One", 2.5f);
    auto* cue = g.find("Fig")->addComponent<Cue>();
    uint64_t playedIn = 0;
    // Zero in playedIn means not played yet, so the clip starts in the first update only and later
    // frames do not restart it.
    cue->onUpdate = [&] {
        if (playedIn == 0) {
            player->play("One");
            playedIn = ph::Time::frameCount();
        }
    };
    g.step();
    ASSERT_NE(playedIn, 0u);
    EXPECT_FLOAT_EQ(at("Body/Arm").localPosition().x, 0.0f) << "first pose in the frame of play";
    // The frame of play adds no time, so after 23 more frames the clip is at 0.958 s, and it ends
    // on the 24th.
    g.step(23);
    EXPECT_TRUE(player->isPlaying("One"));
    g.step();
    EXPECT_FALSE(player->isPlaying("One")) << "0.4 s = 24 frames after the frame of play";
}

// The delayed call and the end of the clip fall in the same frame. This pins their order within
// it: the call runs first, so game code that waits for a clip's length still finds it playing.
TEST_F(ClipPlayerTest, ACallScheduledForTheClipsLengthStillSeesItPlaying) {
    load({slide("Slap", 1.0f)});
    player->setSpeed("Slap", 2.5f);
    auto* cue = g.find("Fig")->addComponent<Cue>();
    uint64_t playedIn = 0, checkedIn = 0;
    bool playingAtCheck = false;
    cue->onUpdate = [&] {
        if (playedIn) return;
        player->play("Slap");
        // The length is in unscaled clip seconds, so it is divided by the speed to get real time:
        // 1 / 2.5 = 0.4 s, or 24 frames.
        cue->invoke("Check", player->length("Slap") / 2.5f);
        playedIn = ph::Time::frameCount();
    };
    cue->onCheck = [&] {
        checkedIn = ph::Time::frameCount();
        playingAtCheck = player->isPlaying("Slap");
    };
    // One frame for the update that plays the clip, then the 24 until the call; by the end of that
    // last frame the clip has ended too.
    g.step(25);
    EXPECT_EQ(checkedIn, playedIn + 24);
    EXPECT_TRUE(playingAtCheck) << "step 6 runs before the clip ends in step 7";
    EXPECT_FALSE(player->isPlaying("Slap"));
}

TEST_F(ClipPlayerTest, LoopClipKeepsPlayingAndWrapsRound) {
    load({slide("Loop", 0.5f, "loop")});
    player->play("Loop");
    g.step(45);  // 0.75 s: a quarter of a second into the second round
    EXPECT_TRUE(player->isPlaying("Loop"));
    EXPECT_NEAR(at("Body/Arm").localPosition().x, 0.5f, 1e-3f);
    g.step(600);
    EXPECT_TRUE(player->isPlaying("Loop"));
    // Normalized time counts completed rounds and is not wrapped into 0 to 1. A round of 0.5 s is
    // 30 frames, so 45 + 600 = 645 frames give 21.5.
    EXPECT_NEAR(player->clip("Loop")->normalizedTime(), 645.0f / 30.0f, 1e-3f);
}

TEST_F(ClipPlayerTest, PlayingAnotherClipStopsTheFirstAndLogsEachStart) {
    load({slide("A", 1.0f, "loop"), slide("B", 1.0f)});
    player->play("A");
    g.step(5);
    player->play("B");
    EXPECT_FALSE(player->isPlaying("A"));
    EXPECT_TRUE(player->isPlaying("B"));
    EXPECT_EQ(player->playingClip(), "B");
    // Thirty frames are 0.5 s of B, so x is 0.5 only if B began at zero and did not take over A's
    // 5 frames.
    g.step(30);
    EXPECT_FALSE(player->isPlaying("A")) << "a stopped clip does not come back";
    EXPECT_NEAR(at("Body/Arm").localPosition().x, 0.5f, 1e-3f) << "B from its start";
    // The scene does not start a clip by itself, so the two calls to play account for both events.
    auto clips = g.events("clip");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]["object"], "Fig");
    EXPECT_EQ(clips[0]["clip"], "A");
    EXPECT_EQ(clips[1]["clip"], "B");
}

// Three tracks run over the same second, one smooth and two linear, and are compared at quarter
// points, where the expected values can be worked out by hand.
TEST_F(ClipPlayerTest, SampledPosesMatchTheKeysLinearAndSmooth) {
    load({clip("Pose", 1.0f, "once",
               {track("Body/Arm", "position", {{0, {0, 0, 0}}, {0.5, {2, 4, 0}}, {1, {2, 0, 0}}}),
                track("Body/Arm", "rotation", {{0, {0, 0, 0}}, {0.5, {0, 0, 40}}, {1, {0, 0, 100}}}, "smooth"),
                track("Leg", "scale", {{0.25, {1, 1, 1}}, {0.75, {3, 1, 1}}}, "linear")})});
    struct Sample {
        int frame;
        glm::vec3 position;
        float rotationZ;  // smooth: flat at the ends, inner slope (100 - 0) / 1 s at 0.5 s
        float scaleX;     // holds its first and last keys outside them
    };
    // The smooth value at 0.25 s is the midpoint of 0 and 40 plus the key spacing times the slope
    // difference over 8: 20 + 0.5 * (0 - 100) / 8 = 13.75. At 0.75 s the same sum gives 70 + 0.5 *
    // (100 - 0) / 8 = 76.25. Linear scale at 0.5 s lies halfway between its keys at 0.25 and 0.75,
    // so it is 2.
    const Sample samples[] = {{0, {0, 0, 0}, 0.0f, 1.0f},
                              {15, {1, 2, 0}, 13.75f, 1.0f},
                              {30, {2, 4, 0}, 40.0f, 2.0f},
                              {45, {2, 2, 0}, 76.25f, 3.0f},
                              {60, {2, 0, 0}, 100.0f, 3.0f}};
    // Played inside frame 0, which shows the first pose; frame k shows k / 60 s.
    auto* cue = g.find("Fig")->addComponent<Cue>();
    cue->onUpdate = [&] {
        if (!player->isPlaying()) player->play("Pose");
    };
    // Starting at -1 makes the first step count 0 - (-1) = 1, which runs the frame of play itself;
    // later rows step by the difference between frames.
    int frame = -1;
    for (const Sample& s : samples) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        g.step(s.frame - frame);
        frame = s.frame;
        // One start is enough; left in place, the update would play the clip again once it had
        // ended.
        if (s.frame == 0) cue->onUpdate = nullptr;
        const glm::vec3 p = at("Body/Arm").localPosition();
        EXPECT_NEAR(p.x, s.position.x, 1e-3f);
        EXPECT_NEAR(p.y, s.position.y, 1e-3f);
        EXPECT_NEAR(at("Body/Arm").localEulerAngles().z, s.rotationZ, 1e-2f);
        EXPECT_NEAR(at("Leg").localScale().x, s.scaleX, 1e-3f);
    }
}

// Wave's single key holds the arm at (5, 5, 5) for the whole clip. Kick has no arm track, so the
// arm must return to (0, 1, 0), the position the scene gave it, and not keep Wave's last pose.
TEST_F(ClipPlayerTest, WhatTheNewClipDoesNotMoveGoesBackToItsRestPose) {
    load({clip("Wave", 1.0f, "loop", {track("Body/Arm", "position", {{0, {5, 5, 5}}})}),
          clip("Kick", 1.0f, "loop", {track("Leg", "rotation", {{0, {0, 0, 0}}, {1, {90, 0, 0}}})})});
    player->play("Wave");
    g.step(10);
    EXPECT_EQ(at("Body/Arm").localPosition(), glm::vec3(5, 5, 5));
    player->play("Kick");
    g.step();
    EXPECT_EQ(at("Body/Arm").localPosition(), glm::vec3(0, 1, 0));
    EXPECT_GT(at("Leg").localEulerAngles().x, 0.0f);
}

TEST_F(ClipPlayerTest, ActiveTrackSwitchesAChildOnAndOff) {
    test::registerProbe();
    test::trace().clear();
    load({clip("Blink", 1.0f, "once", {track("Body/Eyes", "active", {{0, true}, {0.5, false}})}),
          slide("Other", 1.0f)});
    // The probe joins while Eyes is still hidden, so its awake and start are recorded only when
    // the track first switches the object on.
    auto* probe = g.find("Fig/Body/Eyes")->addComponent<test::Probe>();
    probe->label = "eyes";
    // Keeps the per-frame updates out of the trace, leaving just the lifecycle calls to compare.
    probe->recordUpdates = false;
    ph::GameObject* eyes = g.find("Fig/Body/Eyes");
    player->play("Blink");
    g.step();
    EXPECT_TRUE(eyes->activeSelf());
    // Switch keys do not blend: at 29 / 60 = 0.483 s the first key still holds, and the key at 0.5
    // s takes effect on the 30th frame.
    g.step(28);  // 29/60 s
    EXPECT_TRUE(eyes->activeSelf());
    g.step();  // 0.5 s
    EXPECT_FALSE(eyes->activeSelf());
    player->play("Blink");
    g.step();
    EXPECT_TRUE(eyes->activeSelf());
    player->play("Other");
    g.step();
    EXPECT_FALSE(eyes->activeSelf()) << "back to hidden, as loaded";
    // Awake and start appear once, while each switch adds an enable or a disable. The last disable
    // comes from Other, which has no track on Eyes and so gives it back its hidden rest state.
    EXPECT_EQ(test::trace(), (std::vector<std::string>{"eyes:awake", "eyes:onEnable", "eyes:start", "eyes:onDisable",
                                                       "eyes:onEnable", "eyes:onDisable"}));
}

TEST_F(ClipPlayerTest, SpeedSetOnAClipStaysUntilChanged) {
    load({slide("A", 1.0f), slide("B", 0.5f)});
    player->setSpeed("A", 2.5f);
    // Plays the clip and counts steps until it stops. The limit of 1000 makes a clip that never
    // ends fail the comparison instead of hanging the test.
    auto framesToEnd = [&](const std::string& name) {
        player->play(name);
        int frames = 0;
        while (player->isPlaying(name) && frames < 1000) {
            g.step();
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(framesToEnd("A"), 24);
    EXPECT_EQ(framesToEnd("B"), 30);
    EXPECT_EQ(framesToEnd("A"), 24) << "playing other clips keeps A's speed";
    EXPECT_FLOAT_EQ(player->speed("A"), 2.5f);
    EXPECT_FLOAT_EQ(player->speed("B"), 1.0f);
    player->setSpeed("A", 1.0f);
    EXPECT_EQ(framesToEnd("A"), 60);
    // A negative speed is refused, and the speed set before it stays.
    EXPECT_FALSE(player->setSpeed("A", -1.0f));
    EXPECT_FLOAT_EQ(player->speed("A"), 1.0f);
}

TEST_F(ClipPlayerTest, TimeScaleZeroFreezesTheClip) {
    load({slide("A", 1.0f), slide("B", 1.0f)});
    player->play("A");
    g.step(15);
    const glm::vec3 pose = at("Body/Arm").localPosition();
    ph::Time::setTimeScale(0.0f);
    g.step(30);
    EXPECT_EQ(at("Body/Arm").localPosition(), pose);
    EXPECT_TRUE(player->isPlaying("A"));
    ph::Time::setTimeScale(1.0f);
    // Frozen frames add no clip time: 15 before the freeze and 44 now make 59, so the next step is
    // the 60th and ends the clip.
    g.step(44);
    EXPECT_TRUE(player->isPlaying("A"));
    g.step();
    EXPECT_FALSE(player->isPlaying("A")) << "60 frames of scaled time in all";
    // The arm still holds x = 1 from the end of A, so reading 0 below proves that B's first pose
    // is written even though no time passes.
    ph::Time::setTimeScale(0.0f);
    player->play("B");
    g.step(10);
    EXPECT_TRUE(player->isPlaying("B"));
    EXPECT_FLOAT_EQ(at("Body/Arm").localPosition().x, 0.0f) << "a clip started while frozen shows its first pose";
    // Put back so that the test does not end with time frozen.
    ph::Time::setTimeScale(1.0f);
}

TEST_F(ClipPlayerTest, UnknownClipNamesChangeNothingAndLogOneLine) {
    load({slide("A", 1.0f)});
    player->play("A");
    g.step(10);
    const double time = player->clip("A")->time();
    const size_t lines = debugLines();
    EXPECT_FALSE(player->play("Nope"));
    EXPECT_EQ(debugLines(), lines + 1);
    EXPECT_NE(g.events("debug").back()["text"].get<std::string>().find("\"Nope\""), std::string::npos);
    EXPECT_FALSE(player->setSpeed("Nope", 2.0f));
    EXPECT_EQ(debugLines(), lines + 2);
    EXPECT_TRUE(player->isPlaying("A"));
    // Nothing has stepped since the time was read, so an exact comparison holds unless a failed
    // call touched the clip.
    EXPECT_EQ(player->clip("A")->time(), time);
    EXPECT_FALSE(player->isPlaying("Nope"));
    EXPECT_EQ(player->clip("Nope"), nullptr);
    EXPECT_FLOAT_EQ(player->length("Nope"), 0.0f);
    EXPECT_EQ(g.events("clip").size(), 1u);
    g.step();
    EXPECT_GT(player->clip("A")->time(), time) << "A goes on";
}

TEST_F(ClipPlayerTest, DefaultClipPlaysWhenThePlayerIsEnabled) {
    // These player fields override the builder's default of not playing by itself.
    ASSERT_TRUE(g.loadScene(figureScene({slide("A", 1.0f), slide("B", 1.0f, "loop")},
                                        {{"defaultClip", "B"}, {"playAutomatically", true}})));
    player = g.component<ph::ClipPlayer>("Fig");
    EXPECT_TRUE(player->isPlaying("B"));
    EXPECT_FLOAT_EQ(player->length("B"), 1.0f);
    player->play("A");
    // Without a name, play starts the default clip, here replacing A.
    player->play();
    EXPECT_TRUE(player->isPlaying("B"));
    g.find("Fig")->setActive(false);
    player->play("A");
    g.find("Fig")->setActive(true);
    EXPECT_TRUE(player->isPlaying("B")) << "enabled again, it starts its default clip";
}

// Leg's track loses its target after 5 frames. The arm track of the same clip must carry on,
// reaching 0.5 after 30 frames in all, with no error logged.
TEST_F(ClipPlayerTest, AChildDestroyedWhileAnimatedIsLeftOut) {
    load({clip("Both", 1.0f, "loop",
               {track("Leg", "scale", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}),
                track("Body/Arm", "position", {{0, {0, 0, 0}}, {1, {1, 0, 0}}})})});
    player->play("Both");
    g.step(5);
    g.world().destroy(*g.find("Fig/Leg"));
    g.step(25);
    EXPECT_EQ(g.find("Fig/Leg"), nullptr);
    EXPECT_NEAR(at("Body/Arm").localPosition().x, 0.5f, 1e-3f);
    EXPECT_EQ(g.errorCount(), 0u);
}

TEST_F(ClipPlayerTest, ClipsMadeInCodeJoinThePlayer) {
    load({slide("A", 1.0f)});
    auto made = std::make_shared<ph::Clip>();
    made->name = "Grow";
    made->length = 0.5f;
    ph::ClipTrack t;
    t.path = "Leg";
    t.property = ph::TrackProperty::Scale;
    // Times and values run in parallel, one value for each time.
    t.times = {0.0f, 0.5f};
    t.values = {glm::vec3(1.0f), glm::vec3(3.0f)};
    // Called once the keys are filled in and before push_back, which copies the track; a later
    // call on t would not reach the copy inside the clip.
    t.prepare();
    made->tracks.push_back(t);
    player->addClip(made);
    ASSERT_TRUE(player->play("Grow"));
    // Fifteen frames are 0.25 s, half of the clip, so the scale is midway between 1 and 3.
    g.step(15);
    EXPECT_NEAR(at("Leg").localScale().x, 2.0f, 1e-3f);
    player->play("A");
    g.step();
    EXPECT_EQ(at("Leg").localScale(), glm::vec3(1.0f)) << "its rest pose was taken when it joined";
}

// Goes through callMethod with method names and plain values, as content does, and not through the
// C++ methods.
TEST_F(ClipPlayerTest, ClipsCanBePlayedByNameFromButtons) {
    load({slide("A", 1.0f), slide("B", 1.0f)});
    EXPECT_TRUE(player->callMethod("SetAllSpeeds", 2.5));
    EXPECT_TRUE(player->callMethod("Play", "B"));
    EXPECT_TRUE(player->isPlaying("B"));
    EXPECT_FLOAT_EQ(player->speed("A"), 2.5f);
    EXPECT_FLOAT_EQ(player->speed("B"), 2.5f);
    EXPECT_TRUE(player->callMethod("Stop"));
    EXPECT_FALSE(player->isPlaying());
}

// The clone's player must find Body/Arm under the clone. If it still drove the original's
// children, the original arm would leave its rest position (0, 1, 0).
TEST_F(ClipPlayerTest, CopyOfAPlayerMovesItsOwnChildren) {
    load({slide("A", 1.0f)});
    ph::GameObject* copy = g.engine().scenes().clone(*g.find("Fig"));
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->getComponent<ph::ClipPlayer>();
    ASSERT_NE(copied, nullptr);
    copied->play("A");
    g.step(30);
    EXPECT_NEAR(copy->find("Body/Arm")->transform().localPosition().x, 0.5f, 1e-3f);
    EXPECT_EQ(at("Body/Arm").localPosition(), glm::vec3(0, 1, 0));
}

TEST(ClipPlayerAssetsTest, TheExampleFigurePlaysEachOfItsClips) {
    TestGame::Options options;
    options.realAssets = true;
    TestGame g(options);
    g.step();  // the start scene replaces whatever exists before it
    ph::GameObject* figure = g.engine().scenes().instantiate("Figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(g.errorCount(), 0u);
    auto* player = figure->getComponent<ph::ClipPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying("Idle"));
    for (const char* name : {"Wave", "Jump", "Spin"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(player->has(name));
        player->setSpeed(name, 2.0f);
        ASSERT_TRUE(player->play(name));
        // At speed 2 half the length is one full run, so these clips have to be of the once kind
        // for the check below to pass.
        g.advance(player->length(name) / 2.0f);
        EXPECT_FALSE(player->isPlaying(name));
        // Goes back to the default clip before the next name is tried.
        player->play();
    }
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace
