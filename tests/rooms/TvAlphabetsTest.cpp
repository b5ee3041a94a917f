// The main room's TV on the real scene, tapped where it is drawn: the letters' timing frame by
// frame, switching off mid-run, the wobble that the first tap ends, the TV's sounds with sound on
// and off, the sound button during a run, and the panels that keep taps off the TV.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "activities/AnimationHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/TweenScale.h"
#include "rooms/RoomUIManager.h"
#include "rooms/TvAlphabets.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::TvAlphabets;
using test::TestGame;

namespace {

constexpr const char* kTv = "TV/Set";
constexpr const char* kLetters = "TV/Set/Mount/Letters";
constexpr const char* kTvRoomSound = "UI Root/MainScenePanel/Top/Sound";
// At 60 frames a second the single-precision timer passes 0.8 s on a letter's 49th frame.
constexpr int kFramesALetter = 49;

// The tests count frames rather than seconds, so each frame a helper runs matters. A press and a
// release each run one frame, and together they equal one tap on the TV.
class TvAlphabetsTest : public ::testing::Test {
protected:
    void enter(int32_t sound = 1) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = "MainRoom";
        o.settings = {{"Sound", sound}};
        // The old game is not reset here, so a test that enters more than once calls g.reset()
        // itself before each further start.
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), "MainRoom");
        tv = TvAlphabets::instance.get();
        ASSERT_NE(tv, nullptr);
        text = g->component<ph::TextMesh>(kLetters);
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(tv->myMesh.get(), text);
        tune = tv->runSound();
        ASSERT_NE(tune, nullptr);
        // Half a second of idling at 60 frames a second. It does not shift the letters, because
        // the TV starts counting only with a tap.
        g->step(30);
    }
    void TearDown() override {
        g.reset();
        // These flags are static and outlive the game; left raised, they would make the TV ignore
        // taps in the next test.
        game::LoaderPanel::loaderActive = false;
        game::PopupPanel::popupPanelActive = false;
    }
    // Presses the TV and runs the press's frame only (the TV counts that frame's time).
    void pressTv() {
        g->press(g->pointOf(kTv));
        g->step();
    }
    void releaseTv() {
        g->release();
        g->step();
    }
    int played(const std::string& clip) { return g->countEvents("sound", {{"clip", clip}}); }
    ph::Transform& letters() { return g->find(kLetters)->transform(); }

    std::unique_ptr<TestGame> g;
    TvAlphabets* tv = nullptr;
    ph::TextMesh* text = nullptr;
    ph::AudioSource* tune = nullptr;
};

TEST_F(TvAlphabetsTest, ARunShowsTwentySixLettersFortyNineFramesEachThenHi) {
    enter();
    ASSERT_EQ(text->text, "ABC") << "the TV's own text before the first tap";
    pressTv();
    releaseTv();
    int counted = 2;  // frames the TV has counted, the press's frame the first
    // {frames counted, what the screen shows, the letters still run}
    struct Step {
        int counted;
        const char* shown;
        bool running;
    };
    const int letter = kFramesALetter;
    // The rows sit on both sides of a change: with 49 frames a letter, frame 48 still shows "A"
    // and frame 49 shows "B". "Z" begins at frame 1225 and "Hi!" at 1274.
    const Step steps[] = {
        {2, "A", true},
        {letter - 1, "A", true},
        {letter, "B", true},
        {2 * letter - 1, "B", true},
        {2 * letter, "C", true},
        {25 * letter - 1, "Y", true},
        {25 * letter, "Z", true},
        {26 * letter - 1, "Z", true},
        {26 * letter, "Hi!", false},
        {30 * letter, "Hi!", false},
    };
    for (const Step& s : steps) {
        // The rows hold absolute counts, so only the difference is run, for example 48 - 2 = 46
        // frames for the second row. They must stay in ascending order.
        g->step(s.counted - counted);
        counted = s.counted;
        SCOPED_TRACE(s.counted);
        EXPECT_EQ(text->text, s.shown);
        EXPECT_EQ(tv->running(), s.running);
        EXPECT_EQ(tune->isPlaying(), s.running) << "the run tune plays as long as the letters";
    }
    // "Z" comes this long after the press's frame.
    EXPECT_NEAR((25 * letter - 1) * g->frameTime(), 20.4f, 0.01f);
    EXPECT_EQ(tv->shown(), "Hi!");
}

TEST_F(TvAlphabetsTest, ATapWhileTheLettersRunSwitchesTheTvOffAtOnceAndTheNextStartsAgainAtA) {
    enter();
    g->tap(kTv);  // counts two frames
    // With the tap's two frames this makes 3 * 49 = 147 counted frames, the first one that shows
    // "D".
    g->step(3 * kFramesALetter - 2);
    ASSERT_EQ(text->text, "D");
    const int taps = played("tv-tap");
    pressTv();
    EXPECT_EQ(text->text, "Hi!");
    EXPECT_FALSE(tv->running());
    EXPECT_FALSE(tune->isPlaying());
    EXPECT_EQ(played("tv-tap"), taps) << "switching off makes no switch sound";
    releaseTv();
    // Enough frames to move a running TV on by two letters, so an unchanged text shows that the
    // timer has stopped.
    g->step(2 * kFramesALetter);
    EXPECT_EQ(text->text, "Hi!") << "an idle TV does not count";
    g->tap(kTv);
    EXPECT_EQ(text->text, "A");
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(played("tv-tap"), taps + 1);
}

TEST_F(TvAlphabetsTest, TheFirstTapEndsTheWobbleForGoodAndSquaresTheLettersAtThirtyNineDegrees) {
    enter();
    ph::GameObject* lettersObject = g->find(kLetters);
    ASSERT_NE(lettersObject->getComponent<ph::TweenRotation>(), nullptr);
    ASSERT_NE(lettersObject->getComponent<ph::TweenScale>(), nullptr);
    const glm::vec3 turned = letters().localEulerAngles();
    // The angles are compared after 20 idle frames, to prove that the wobble was running and that
    // the tap is what ends it.
    g->step(20);
    EXPECT_GT(glm::distance(letters().localEulerAngles(), turned), 0.5f) << "the TV wobbles before the first tap";

    g->tap(kTv);
    // The tweens must be gone from the object, not merely paused, so that no later run can start
    // them again.
    EXPECT_EQ(lettersObject->getComponent<ph::TweenRotation>(), nullptr);
    EXPECT_EQ(lettersObject->getComponent<ph::TweenScale>(), nullptr);
    // Each pass ends with a tap, so the checks see the TV running, then off, then running again;
    // the pose must be the same in all three.
    for (int run = 0; run < 3; ++run) {
        g->step(kFramesALetter * 2);
        EXPECT_NEAR(glm::distance(letters().localEulerAngles(), glm::vec3(0, 39, 0)), 0.0f, 1e-4f);
        EXPECT_EQ(letters().localScale(), glm::vec3(1.0f));
        g->tap(kTv);  // off, on, off: the wobble never comes back
    }

    // Squared up, the letters face the child: their face (the local -z side) points at the camera.
    const glm::vec3 face = glm::normalize(-letters().forward());
    const glm::vec3 toCamera = glm::normalize(ph::Camera::main()->transform().position() - letters().position());
    // Rounding can push the dot product of two unit vectors slightly above 1, where acos gives
    // NaN; the clamp prevents that.
    const float degreesOff = glm::degrees(std::acos(std::min(1.0f, glm::dot(face, toCamera))));
    EXPECT_LT(degreesOff, 0.5f) << "the letters are seen face on, not at an angle";
}

TEST_F(TvAlphabetsTest, TheTvsSoundsFollowTheSoundSettingAndTheLettersRunEitherWay) {
    struct Case {
        int32_t sound;
        int tapSounds;
        float tuneVolume;
    };
    for (const Case c : {Case{1, 1, 1.0f}, Case{0, 0, 0.0f}}) {
        SCOPED_TRACE(c.sound);
        g.reset();
        enter(c.sound);
        g->tap(kTv);
        EXPECT_EQ(played("tv-tap"), c.tapSounds);
        EXPECT_TRUE(tune->isPlaying()) << "the run tune plays, at its volume";
        EXPECT_FLOAT_EQ(tune->volume(), c.tuneVolume);
        // Two frames from the tap plus 96 make 98, the first frame of "C", so the letters keep the
        // same pace with sound off.
        g->step(2 * kFramesALetter - 2);
        EXPECT_EQ(text->text, "C");
    }
}

TEST_F(TvAlphabetsTest, TheSoundButtonDuringARunSetsTheRunTunesVolume) {
    enter();
    g->tap(kTv);
    ASSERT_FLOAT_EQ(tune->volume(), 1.0f);
    g->tap(kTvRoomSound);
    EXPECT_EQ(g->engine().settings().getInt("Sound"), 0);
    EXPECT_FLOAT_EQ(tune->volume(), 0.0f);
    EXPECT_TRUE(tune->isPlaying()) << "muted, not stopped";
    // Two taps have used four frames, so this reaches frame 49 and the letter "B". The next tap
    // adds two more, still within "B", which shows that muting did not hold up the run.
    g->step(kFramesALetter - 4);
    g->tap(kTvRoomSound);
    EXPECT_FLOAT_EQ(tune->volume(), 1.0f);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(text->text, "B");
}

TEST_F(TvAlphabetsTest, TapsUnderTheCoinsPanelTheLoaderOrAPopupAreIgnoredAndARunGoesOn) {
    struct Case {
        const char* what;
        std::function<void(TestGame&)> raise;
    };
    const Case cases[] = {
        {"the coins panel", [](TestGame& game) { game.tap("UI Root/MainScenePanel/Top/Coins"); }},
        {"the coins panel's flag alone (the carousel raises it too)",
         [](TestGame&) { AnimationHandler::_instance->coinsPanelActive = true; }},
        {"the loading panel", [](TestGame&) { game::LoaderPanel::loaderActive = true; }},
        {"a popup",
         [](TestGame& game) { game.component<game::RoomUIManager>("UI Root")->ActivatePopup("Hello", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.reset();
        enter();
        // The point is taken before anything covers the TV, and the same spot is tapped again
        // afterwards.
        const glm::vec2 onTv = g->pointOf(kTv);
        g->tap(onTv);
        g->step(kFramesALetter - 2);
        ASSERT_EQ(text->text, "B");
        c.raise(*g);
        const int taps = played("tv-tap");
        g->tap(onTv);
        EXPECT_TRUE(tv->running()) << "the run goes on under the panel";
        EXPECT_EQ(played("tv-tap"), taps);
        EXPECT_EQ(text->text, "B");
        // The count stood at 49 before the panel was raised. The ignored tap adds two frames, and
        // raising the coins panel by a tap adds two more, so this ends at 100 or 102, both within
        // "C" (98 to 146).
        g->step(kFramesALetter);
        EXPECT_EQ(text->text, "C");
        // The loader flag is static and survives g.reset(), so it would block the opening tap of
        // the next case. The popup is the last case, and TearDown clears its flag.
        game::LoaderPanel::loaderActive = false;
    }
}

}  // namespace
