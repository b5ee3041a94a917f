// The room's light and sound buttons on the real room scenes, pressed where they are drawn: the
// bedroom light puts the pet to sleep and wakes it (and it sleeps again 3 s later), the bed dims
// with the light, and the sound button silences the room's sources but not a snoring loop.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "rooms/RoomUIManager.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::RoomUIManager;
using test::TestGame;

namespace {

// Full hierarchy paths, used both to press a button through tap and to look up its component, so a
// renamed or moved object in the scene breaks both uses.
constexpr const char* kLightButton = "UI Root/MainScenePanel/Right/Light";
constexpr const char* kSoundButton = "UI Root/MainScenePanel/Top/Sound";
// About 0.439. The bed's sprites are white when lit, so this is also their dimmed channel value;
// other sprites are expected at their own colour times this factor.
constexpr float kDimmed = 112.0f / 255.0f;

class RoomControlsTest : public ::testing::Test {
protected:
    // Stores the sound setting before the first frame, so the room's set-up already sees it, then
    // caches pointers into the new game. Tests may call it repeatedly in a loop. A failed ASSERT
    // in here returns from this helper only; the test body carries on.
    void enter(const std::string& room, int32_t sound = 1) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.settings = {{"Sound", sound}};
        g.reset();  // one engine at a time
        // make_unique builds the new game before the assignment destroys the old one, so without
        // the reset above two engines would briefly exist together.
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        ui = g->component<RoomUIManager>("UI Root");
        handler = AnimationHandler::_instance.get();
        ASSERT_TRUE(ui && handler && handler->myCharacter);
        clips = handler->myCharacter->getComponent<ph::ClipPlayer>();
        g->step(60);  // the set-up's snoring starts half a second in
    }
    // Null when the room has no lamp object, or the object carries no Light. Only expectAsleep
    // checks for that; the bedroom tests dereference the result directly.
    ph::Light* lamp() { return ui->roomLight ? ui->roomLight->getComponent<ph::Light>() : nullptr; }
    ph::Button* button(const char* path) { return g->component<ph::Button>(path); }
    float bedTint() { return ui->bedBack->color.r; }
    // Checks both halves of the bed for an even grey: red, green and blue carry the tint while
    // alpha stays 1, so dimming must not make the bed see-through.
    void expectBed(float tint) {
        for (ph::SpriteRenderer* bed : {ui->bedBack.get(), ui->bedfront.get()}) {
            ASSERT_NE(bed, nullptr);
            EXPECT_NEAR(bed->color.r, tint, 1e-6f);
            EXPECT_NEAR(bed->color.g, tint, 1e-6f);
            EXPECT_NEAR(bed->color.b, tint, 1e-6f);
            EXPECT_FLOAT_EQ(bed->color.a, 1.0f);
        }
    }
    // The resting states share one sprite, the current state, while the pressed sprite previews
    // the state a press leads to. With the light off that is "light-off" at rest and "light-on"
    // while held.
    void expectButton(const char* path, const std::string& shown, const std::string& pressed) {
        ph::Button* b = button(path);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->normalSprite, shown) << path;
        EXPECT_EQ(b->hoverSprite, shown) << path;
        EXPECT_EQ(b->disabledSprite, shown) << path;
        EXPECT_EQ(b->pressedSprite, pressed) << path;
    }
    // Everything that must hold together once the light has put the pet to sleep: clip, lamp, bed,
    // button sprites and particles. Snoring is left to the callers, as they compare counts.
    void expectAsleep() {
        EXPECT_TRUE(clips->isPlaying("Sleep"));
        ASSERT_NE(lamp(), nullptr);
        EXPECT_FLOAT_EQ(lamp()->intensity, 0.0f);
        expectBed(kDimmed);
        expectButton(kLightButton, "light-off", "light-on");
        EXPECT_TRUE(handler->sleepParticles->gameObject().activeSelf());
        EXPECT_TRUE(handler->sleepParticles->isPlaying());
    }
    // A running total of the sound events logged for a clip. The set-up may already have added
    // some, so most tests take the count before a press and compare the difference.
    int played(const std::string& clip) { return g->countEvents("sound", {{"clip", clip}}); }
    // Three sources are told apart here: this one carries the set-up's snoring loop, the camera's
    // plays the bedroom music, and the controller's own snores after a light press.
    ph::AudioSource* uiSource() { return ui->gameObject().getComponent<ph::AudioSource>(); }
    ph::AudioSource* cameraSource() { return ph::Camera::main()->gameObject().getComponent<ph::AudioSource>(); }

    // Owns the game. The raw pointers below point into it, so they go stale at each reset until
    // enter fetches them again.
    std::unique_ptr<TestGame> g;
    RoomUIManager* ui = nullptr;
    AnimationHandler* handler = nullptr;
    ph::ClipPlayer* clips = nullptr;
};

TEST_F(RoomControlsTest, SwitchingTheLightOffPutsThePetToSleepAtOnceAndDimsTheBed) {
    enter("BedRoom");
    ASSERT_FLOAT_EQ(lamp()->intensity, 0.5f) << "the room opens with the lamp on";
    // The pet is already asleep when the room opens, so the press should leave it where it lies;
    // the position is taken first to prove that.
    const glm::vec3 sleeping = handler->myCharacter->transform().position();
    const int snores = played("snoring");
    g->tap(kLightButton);
    expectAsleep();
    EXPECT_NEAR(glm::distance(handler->myCharacter->transform().position(), sleeping), 0.0f, 1e-4f);
    EXPECT_EQ(played("snoring"), snores + 1) << "the controller's source snores";
    EXPECT_TRUE(handler->soundSource()->loop());
}

TEST_F(RoomControlsTest, LightOffDimsTheWholeBedroomAndLightOnBringsItBack) {
    enter("BedRoom");
    ph::Light* sun = g->component<ph::Light>("Sun");
    ph::SpriteRenderer* window = g->component<ph::SpriteRenderer>("Window");
    ph::SpriteRenderer* teddy = g->component<ph::SpriteRenderer>("Teddy");
    ph::SpriteRenderer* star = g->component<ph::SpriteRenderer>("Star A");
    ASSERT_TRUE(sun && window && teddy && star);
    const float sunLit = sun->intensity;
    const ph::Color windowLit = window->color, teddyLit = teddy->color, starLit = star->color;
    // From a sun already at zero, the "less than half" check below could not pass, so such a scene
    // fails here with a clearer cause.
    ASSERT_GT(sunLit, 0.0f);

    g->tap(kLightButton);  // off
    EXPECT_LT(sun->intensity, sunLit * 0.5f) << "the walls, the floor and the pet darken";
    for (const auto& [sprite, lit] : {std::pair{window, windowLit}, std::pair{teddy, teddyLit}}) {
        // The tint multiplies each sprite's own colour: a channel lit at 0.5 should drop to about
        // 0.22. Alpha is compared unscaled.
        EXPECT_NEAR(sprite->color.r, lit.r * kDimmed, 1e-5f);
        EXPECT_NEAR(sprite->color.b, lit.b * kDimmed, 1e-5f);
        EXPECT_FLOAT_EQ(sprite->color.a, lit.a);
    }
    EXPECT_FLOAT_EQ(star->color.r, starLit.r) << "the stars shine in the dark";

    g->advance(0.5f);
    g->tap(kLightButton);  // on
    EXPECT_FLOAT_EQ(sun->intensity, sunLit);
    EXPECT_FLOAT_EQ(window->color.r, windowLit.r);
    EXPECT_FLOAT_EQ(teddy->color.g, teddyLit.g);
}

TEST_F(RoomControlsTest, SwitchingTheLightOnWakesThePetWhichSleepsAgainThreeSecondsLater) {
    enter("BedRoom");
    g->tap(kLightButton);  // off: asleep
    g->advance(0.5f);
    g->tap(kLightButton);  // on: awake
    auto* profile = handler->myCharacterDetectActions.get();
    EXPECT_TRUE(clips->isPlaying("Idle"));
    EXPECT_FLOAT_EQ(lamp()->intensity, 0.5f);
    expectBed(1.0f);
    expectButton(kLightButton, "light-on", "light-off");
    EXPECT_NEAR(glm::distance(handler->myCharacter->transform().position(), profile->myPosAwakeInBed), 0.0f, 1e-4f);
    EXPECT_FALSE(handler->sleepParticles->gameObject().activeSelf());
    EXPECT_FALSE(handler->soundSource()->isPlaying()) << "the snoring stops";

    // The two steps bracket the 3 s delay: still idle at 2.8 s after the press, asleep at 3.1 s.
    g->advance(2.8f);
    EXPECT_TRUE(clips->isPlaying("Idle"));
    g->advance(0.3f);
    expectAsleep();
}

TEST_F(RoomControlsTest, ASecondPressWhileOnSleepsAtOnceAndTheEarlierSleepStillRuns) {
    enter("BedRoom");
    g->tap(kLightButton);  // off
    g->tap(kLightButton);  // on: a sleep is due 3 s from here
    g->advance(1.0f);
    const int snores = played("snoring");
    g->tap(kLightButton);  // off again at once
    expectAsleep();
    EXPECT_EQ(played("snoring"), snores + 1);
    // Nothing cancelled the first press's sleep: it runs when due and does the sleep steps again.
    g->advance(1.5f);
    // 2.5 s after the light-on press, so its sleep is not yet due and only the light-off press has
    // snored.
    EXPECT_EQ(played("snoring"), snores + 1);
    // Takes the clock to 3.1 s after the light-on press. The second snore is what shows the
    // earlier sleep ran, since the pet was already asleep.
    g->advance(0.6f);
    EXPECT_EQ(played("snoring"), snores + 2);
    expectAsleep();
}

TEST_F(RoomControlsTest, LightOnWhileThePetIsTickledInItsSleepTurnsItToFaceTheChild) {
    enter("BedRoom");
    g->tap(kLightButton);    // off, asleep
    g->tap("Bip01 Spine1");  // tickled where it lies: no longer asleep, still lying down
    ASSERT_FALSE(clips->isPlaying("Sleep"));
    const ph::Transform& t = handler->myCharacter->transform();
    const glm::quat facing = ph::Transform::fromEuler({0.0f, 180.0f, 0.0f});
    // Guards against a pass by luck: the pet must not already face the child. The absolute value
    // is needed because a quaternion and its negative are the same rotation; below 0.99 means at
    // least some 16 degrees apart.
    ASSERT_LT(std::abs(glm::dot(t.rotation(), facing)), 0.99f);
    g->tap(kLightButton);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(-0.33f, -2.45f, 2.74f)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), facing)), 1.0f, 1e-5f);
}

TEST_F(RoomControlsTest, LightOnWithTheLightOffAndThePetAwakeStandsItUpFacingTheChild) {
    enter("BedRoom");
    g->tap(kLightButton);               // off, asleep
    g->tap("Bip01 Head");               // woken by a head tap, the light stays off
    ASSERT_TRUE(clips->isPlaying("Idle"));
    ASSERT_FLOAT_EQ(lamp()->intensity, 0.0f);
    // The head tap's sleep comes 3 s after that tap, so waiting 1 s here leaves it 2 s after the
    // coming press, clearly apart from the light's own 3 s.
    g->advance(1.0f);
    g->tap(kLightButton);
    const ph::Transform& t = handler->myCharacter->transform();
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(-0.33f, -2.45f, 2.74f)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lamp()->intensity, 0.5f);
    // The head tap's sleep (due 2 s after the press) was cancelled; the light's own one comes
    // 3 s after the press.
    g->advance(2.7f);
    EXPECT_TRUE(clips->isPlaying("Idle"));
    g->advance(0.4f);
    expectAsleep();
}

TEST_F(RoomControlsTest, EveryWayOfWakingThePetStopsTheRoomsSnoringLoopToo) {
    struct Way {
        const char* name;
        std::vector<const char*> taps;
    };
    // Each way runs in a fresh bedroom with the snoring already going. The toy needs the light
    // switched off first, then its tap does the waking.
    for (const Way& way : {Way{"head tap", {"Bip01 Head"}}, Way{"light off and on", {kLightButton, kLightButton}},
                           Way{"lamp-tied toy", {kLightButton, "Moon"}}}) {
        SCOPED_TRACE(way.name);
        enter("BedRoom");
        ASSERT_TRUE(uiSource()->isPlaying()) << "the set-up snores on the room UI's source";
        for (const char* target : way.taps) g->tap(target);
        ASSERT_FALSE(clips->isPlaying("Sleep")) << "awake";
        EXPECT_FALSE(uiSource()->isPlaying()) << "no snoring from an awake pet";
        EXPECT_FALSE(handler->soundSource()->isPlaying());
        // Catches a loop that restarts late, yet stays well short of the 3 s after which the pet
        // may fall asleep and snore again.
        g->advance(1.0f);
        EXPECT_FALSE(uiSource()->isPlaying());
    }
}

// Builds the game by hand because enter runs 60 more steps, by which time the snoring has begun.
// Only the members used here are set; handler and clips stay null.
TEST_F(RoomControlsTest, AWakeUpBeforeTheSetUpsSnoringStartsCancelsIt) {
    TestGame::Options o;
    o.realAssets = true;
    o.extra.startScene = "BedRoom";
    o.settings = {{"Sound", 1}};
    g = std::make_unique<TestGame>(std::move(o));
    g->step();
    ui = g->component<RoomUIManager>("UI Root");
    g->tap("Bip01 Head");  // well inside the first half second
    g->advance(1.0f);
    EXPECT_FALSE(uiSource()->isPlaying());
}

TEST_F(RoomControlsTest, SoundOffInTheBedroomSilencesControllerAndMusicButNotTheSnoringLoop) {
    enter("BedRoom");
    ph::AudioSource* snore = uiSource();
    ASSERT_TRUE(snore->isPlaying()) << "the set-up snores on the room UI's source";
    ASSERT_TRUE(cameraSource()->isPlaying()) << "the bedroom music";
    const float snoreVolume = snore->volume();

    g->tap(kSoundButton);
    EXPECT_EQ(g->engine().settings().getInt("Sound"), 0);
    EXPECT_FLOAT_EQ(handler->soundSource()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(cameraSource()->volume(), 0.0f);
    EXPECT_TRUE(snore->isPlaying());
    EXPECT_FLOAT_EQ(snore->volume(), snoreVolume);
    expectButton(kSoundButton, "mute-btn", "volume-btn");

    // On again while the pet sleeps: the loop starts over and the music plays.
    snore->stop();
    // The loop was stopped by hand just above, so finding it playing after the press, with one
    // more snore counted, proves the button started it.
    const int snores = played("snoring");
    g->tap(kSoundButton);
    EXPECT_EQ(g->engine().settings().getInt("Sound"), 1);
    EXPECT_FLOAT_EQ(handler->soundSource()->volume(), 1.0f);
    EXPECT_FLOAT_EQ(cameraSource()->volume(), 1.0f);
    EXPECT_TRUE(cameraSource()->isPlaying());
    EXPECT_TRUE(snore->isPlaying());
    EXPECT_TRUE(snore->loop());
    EXPECT_EQ(played("snoring"), snores + 1);
    expectButton(kSoundButton, "volume-btn", "mute-btn");
}

TEST_F(RoomControlsTest, EveryButtonPressClicksOnlyWhileSoundIsOn) {
    for (const int32_t sound : {1, 0}) {
        SCOPED_TRACE(sound);
        enter("MainRoom", sound);
        const int clicks = played("click");
        g->tap("UI Root/MainScenePanel/Left/MiniGame");
        // The setting doubles as the expected number of clicks: one more with sound at 1, none
        // with sound at 0.
        EXPECT_EQ(played("click"), clicks + sound);
    }
}

TEST_F(RoomControlsTest, SoundOnInABedroomOpenedInSilenceStartsTheMusic) {
    enter("BedRoom", 0);
    ASSERT_FALSE(cameraSource()->isPlaying()) << "no music with sound off";
    g->tap(kSoundButton);
    EXPECT_TRUE(cameraSource()->isPlaying());
    EXPECT_FLOAT_EQ(cameraSource()->volume(), 1.0f);
    // Exactly one start: the music was not started silently by the set-up, and the press starts it
    // once.
    EXPECT_EQ(played("bedroom-music"), 1);
}

TEST_F(RoomControlsTest, ElsewhereTheSoundToggleChangesOnlyTheControllerTheSettingAndTheSprites) {
    for (const char* room : {"BathRoom", "PlayGround", "Gym"}) {
        SCOPED_TRACE(room);
        enter(room, 0);
        ph::AudioSource* ownSource = uiSource();
        const float ownVolume = ownSource->volume();
        // Both volumes are recorded rather than assumed, so the checks hold whatever level each
        // scene authors. Compare the bedroom, where the same button sets the camera's volume.
        const float cameraVolume = cameraSource()->volume();
        g->tap(kSoundButton);
        EXPECT_EQ(g->engine().settings().getInt("Sound"), 1);
        EXPECT_FLOAT_EQ(handler->soundSource()->volume(), 1.0f);
        EXPECT_FALSE(ownSource->isPlaying());
        EXPECT_FLOAT_EQ(ownSource->volume(), ownVolume);
        EXPECT_FLOAT_EQ(cameraSource()->volume(), cameraVolume);
        expectButton(kSoundButton, "volume-btn", "mute-btn");
        g->tap(kSoundButton);
        EXPECT_EQ(g->engine().settings().getInt("Sound"), 0);
        EXPECT_FLOAT_EQ(handler->soundSource()->volume(), 0.0f);
        expectButton(kSoundButton, "mute-btn", "volume-btn");
    }
}

// With sound off the button still shows the sound-on sprite, so its look can disagree with the
// setting until a press rewrites the sprites.
TEST_F(RoomControlsTest, TheSoundButtonKeepsItsAuthoredSpritesUntilFirstPressed) {
    enter("Gym", 0);
    // Sound is off, but the room's set-up leaves the button as authored.
    expectButton(kSoundButton, "volume-btn", "mute-btn");
}

}  // namespace
