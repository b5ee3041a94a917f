// The controller's bathroom routines on the real room scenes and pets: the toilet's timeline with
// its fade, flush and buttons, the fart with its smoke puff, sound and interstitials, tooth
// brushing, and the toilet's and the fart's pending steps once the pet has been replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/InGameAds.h"
#include "platform/widgets/SpriteWidget.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::DetectActions;
using test::TestGame;

namespace {

constexpr const char* kFart = "UI Root/MainScenePanel/Right/Fart";
constexpr const char* kDance = "UI Root/MainScenePanel/Right/Dance";
constexpr const char* kBrushButton = "UI Root/MainScenePanel/Right/Brush";
constexpr const char* kSelection = "UI Root/MainScenePanel/Left/CharacterSelection";
constexpr const char* kSoundButton = "UI Root/MainScenePanel/Top/Sound";
// Indexed by the "Character" setting, so 3, the default of enter(), is the cat.
constexpr const char* kPetNames[] = {"Dog", "Owl", "Turtle", "Cat"};
constexpr float kFps = 60.0f;
constexpr float kClosedDoorX = -1.2f;  // where the door drag leaves the door: over the toilet

// Holds one running game and the objects its tests read most. enter() builds the game and fills
// `h`, `pet` and `profile`; these are plain pointers into that game, so they are valid until the
// next enter() or TearDown() at the latest. The timing helpers count frames from the last mark(),
// which lets a test name its moments in seconds.
class AnimationHandlerBathroomTest : public ::testing::Test {
protected:
    // Starts the game in a room with a pet; interstitials are ready only when asked for.
    void enter(const std::string& room, int32_t character = 3, int32_t sound = 1, bool adsReady = false) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.settings = {{"Sound", sound}, {"Character", character}};
        const char* interstitial = adsReady ? "ready" : "never";
        o.deployment = {{"ads", {{"banner", "never"}, {"interstitial", interstitial}, {"rewarded", "never"}}}};
        // The assignment below would build the new game before it released the old one, so the old
        // one has to go first.
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        h = AnimationHandler::_instance.get();
        ASSERT_NE(h, nullptr);
        pet = h->myCharacter.get();
        ASSERT_NE(pet, nullptr);
        profile = h->myCharacterDetectActions.get();
        ASSERT_NE(profile, nullptr);
        // Half a second at 60 frames a second; the count is then set to 0, so until() works even
        // without a mark().
        g->step(30);  // the room settles
        frames = 0;
    }
    void TearDown() override {
        g.reset();
        // The flag is static and outlives the game, so a test that sets it would otherwise block
        // actions in the next one.
        game::PopupPanel::popupPanelActive = false;
    }

    // Runs frames until `seconds` have passed since the last mark().
    void until(float seconds) {
        // Rounds to whole frames: 0.95 s is frame 57 and 1.05 s is frame 63. A time already passed
        // runs nothing and leaves the count alone.
        const int target = static_cast<int>(std::lround(seconds * kFps));
        if (target > frames) g->step(target - frames);
        frames = std::max(frames, target);
    }
    void mark() { frames = 0; }

    ph::ClipPlayer& clips() { return *h->myCharacter->getComponent<ph::ClipPlayer>(); }
    std::string state() {
        // checkplayer() is called before `playerAnim` is read; a null one gives an empty name,
        // which matches no state the tests expect.
        h->checkplayer();
        return h->playerAnim ? h->playerAnim->currentState().name() : "";
    }
    bool shown(const std::string& path) {
        // A missing object is a test failure as well as false, so expecting something to be hidden
        // can't pass just because its path is wrong.
        ph::GameObject* o = g->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    // An object the controller drives, through its authored field.
    static bool shown(const ph::Handle<ph::GameObject>& field) {
        const ph::GameObject* o = field.get();
        EXPECT_NE(o, nullptr);
        return o && o->activeInHierarchy();
    }
    // Counts since the game was built; after another enter() it starts from 0 again.
    int played(const std::string& clip) { return g->countEvents("sound", {{"clip", clip}}); }
    int interstitials() { return g->countEvents("ad", {{"kind", "interstitial"}, {"action", "shown"}}); }
    float loudest(ph::AudioSource& source) {
        // The highest absolute value in 2048 samples of channel 0: samples of 0.2 and -0.5 give
        // 0.5.
        float peak = 0.0f;
        for (float s : source.getOutputData(2048, 0)) peak = std::max(peak, std::abs(s));
        return peak;
    }
    ph::GameObject* smoke() { return g->find("poof"); }
    // A new pet handed to the controller, as the character carousel does after the selection.
    ph::GameObject* bringPet(const std::string& name) {
        ph::GameObject* next = g->engine().scenes().instantiate(name);
        EXPECT_NE(next, nullptr);
        // Both handles are set so that they name the same pet. The fixture's `pet` and `profile`
        // still point to the first one, so later checks have to use the returned pointer.
        h->myCharacter = next;
        h->myCharacterDetectActions = next->getComponent<DetectActions>();
        return next;
    }

    std::unique_ptr<TestGame> g;
    AnimationHandler* h = nullptr;
    ph::GameObject* pet = nullptr;
    DetectActions* profile = nullptr;
    int frames = 0;
};

void expectNear(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
    EXPECT_LT(glm::distance(got, want), 1e-4f) << what << ": (" << got.x << ", " << got.y << ", " << got.z
                                               << ") wanted (" << want.x << ", " << want.y << ", " << want.z << ")";
}

// ---- The toilet

TEST_F(AnimationHandlerBathroomTest, TheToiletTimelineForEveryPet) {
    enum Place { Standing, OnTheSeat };
    struct Moment {
        float at;  // seconds after Loo
        const char* clip;
        Place place;
        bool doorOpen;
        bool fade, selection, tools, isInLoo, suspended;
        bool brushButtonForTheCat;
        int loo, flush;
        bool fartDanceForTheCat;  // the others never get them back in this visit
    };
    // The rows stand in pairs just before and after each change: sitting down at about 1 s, the
    // fade gone at 1.6, the way back begun at 10, standing with the flush at 10.8 and the second
    // fade gone at 11.6. The last row, at 20 s, shows that nothing more has changed.
    const Moment timeline[] = {
        // at     clip    place      door   fade   select tools  inLoo  susp   brushB loo flush fartDance
        {0.0f, "Idle", Standing, false, true, false, true, true, true, true, 0, 0, false},
        {0.95f, "Idle", Standing, false, true, false, true, true, true, true, 0, 0, false},
        {1.05f, "Loo", OnTheSeat, false, true, false, false, true, true, false, 1, 0, false},
        {1.55f, "Loo", OnTheSeat, false, true, false, false, true, true, false, 1, 0, false},
        {1.65f, "Loo", OnTheSeat, false, false, true, false, true, true, false, 1, 0, false},
        {9.95f, "Loo", OnTheSeat, false, false, true, false, true, true, false, 1, 0, false},
        {10.05f, "Loo", OnTheSeat, false, true, true, true, true, false, true, 1, 0, false},
        {10.75f, "Loo", OnTheSeat, false, true, true, true, true, false, true, 1, 0, false},
        {10.85f, "Idle", Standing, true, true, true, true, false, false, true, 1, 1, true},
        {11.55f, "Idle", Standing, true, true, true, true, false, false, true, 1, 1, true},
        {11.65f, "Idle", Standing, true, false, true, true, false, false, true, 1, 1, true},
        {20.0f, "Idle", Standing, true, false, true, true, false, false, true, 1, 1, true},
    };
    for (int32_t number = 0; number < 4; ++number) {
        SCOPED_TRACE(kPetNames[number]);
        enter("BathRoom", number);
        const bool cat = number == 3;
        // Place and scale are read before Loo() moves the pet, so the rows after 10.8 s can demand
        // the same values back.
        const glm::vec3 standingPlace = h->characterGeneralPosInBathRoom;
        const glm::vec3 standingScale = pet->transform().localScale();
        EXPECT_FLOAT_EQ(standingScale.x, cat ? 1.2f : 1.0f);
        ph::GameObject* door = g->find("door");
        ASSERT_NE(door, nullptr);
        const glm::vec3 doorAt = door->transform().position();
        // With the door put over the toilet by hand, its jump to x 4.72 can be told from a door
        // that never moved.
        door->transform().setPosition({kClosedDoorX, doorAt.y, doorAt.z});
        ASSERT_TRUE(shown(kFart));

        h->Loo();
        // Counting starts at the call itself, so the row at 0 s is checked before a single frame
        // has run.
        mark();
        for (const Moment& m : timeline) {
            until(m.at);
            SCOPED_TRACE(m.at);
            EXPECT_TRUE(clips().isPlaying(m.clip));
            if (m.place == Standing) {
                expectNear(pet->transform().position(), standingPlace, "place");
                expectNear(pet->transform().localScale(), standingScale, "scale");
            } else {
                expectNear(pet->transform().position(), profile->myPoitionInLoo, "place");
                expectNear(pet->transform().localScale(), profile->myScaleInLoo, "scale");
            }
            EXPECT_FLOAT_EQ(door->transform().position().x, m.doorOpen ? 4.72f : kClosedDoorX);
            EXPECT_FLOAT_EQ(door->transform().position().y, doorAt.y);
            EXPECT_EQ(shown(h->fadeInOutSprite), m.fade);
            EXPECT_EQ(shown(kSelection), m.selection);
            EXPECT_EQ(shown(h->bucket), m.tools);
            EXPECT_EQ(shown(h->shower), m.tools);
            EXPECT_EQ(shown(h->soap), m.tools);
            EXPECT_FALSE(shown(h->brush));
            // The table holds the cat's values; for the other three pets these buttons are
            // expected to be hidden in every row.
            EXPECT_EQ(shown(kBrushButton), cat && m.brushButtonForTheCat);
            EXPECT_EQ(shown(kFart), cat && m.fartDanceForTheCat);
            EXPECT_EQ(shown(kDance), cat && m.fartDanceForTheCat);
            EXPECT_EQ(h->isInLoo, m.isInLoo);
            EXPECT_EQ(h->suspendActions, m.suspended);
            // These are totals, so the 1 in the later rows also shows that the sound wasn't played
            // twice.
            EXPECT_EQ(played("loo"), m.loo);
            EXPECT_EQ(played("flush"), m.flush);
        }
        EXPECT_EQ(state(), "Idle");
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

// Compares each pet's authored sitting pose with the seat and the tank of the scene; no routine is
// started.
TEST_F(AnimationHandlerBathroomTest, EveryPetSitsOnTheSeatAsDrawn) {
    for (int32_t number = 0; number < 4; ++number) {
        SCOPED_TRACE(kPetNames[number]);
        enter("BathRoom", number);
        const glm::vec3 seat = g->find("Toilet/Seat")->transform().position();
        const glm::vec3 tank = g->find("Toilet/Tank")->transform().position();
        const glm::vec3 at = profile->myPoitionInLoo;
        EXPECT_NEAR(at.x, seat.x, 0.05f) << "in the middle of the seat";
        EXPECT_GT(at.z, seat.z - 0.5f);
        EXPECT_LT(at.z, tank.z - 0.8f) << "clear of the tank";
        // Sitting, the bottom of the body is about 0.55 of the pet's size above its feet.
        const float size = profile->myScaleInLoo.y / pet->transform().localScale().y;
        // At 0.8 of the standing size, for example, the bottom is 0.44 above the position, and
        // that height has to be within 0.15 of the seat.
        EXPECT_NEAR(at.y + 0.55f * size, seat.y, 0.15f) << "the bottom on the seat";
        EXPECT_LT(size, 1.0f) << "smaller than standing, to fit the seat";
    }
}

TEST_F(AnimationHandlerBathroomTest, TheFlushIgnoresTheSoundSettingButNotTheSoundButton) {
    // "Sound" 0: no loo sound, and the flush is heard all the same.
    enter("BathRoom", 3, 0);
    ph::AudioSource& source = *h->soundSource();
    h->Loo();
    mark();
    until(10.75f);
    EXPECT_EQ(played("loo"), 0);
    EXPECT_EQ(played("flush"), 0);
    until(10.95f);
    EXPECT_EQ(played("flush"), 1);
    // The event shows only that the clip was started; the samples show that it can be heard.
    EXPECT_GT(loudest(source), 0.01f);

    // Sound on, then muted with the room's sound button: the flush plays on a silent source.
    enter("BathRoom", 3, 1);
    // The button sets the source's volume to 0 and also turns off the setting that the loo sound
    // goes by, so that sound isn't played at all, while the flush is played and gives silence.
    g->tap(kSoundButton);
    ph::AudioSource& muted = *h->soundSource();
    ASSERT_FLOAT_EQ(muted.volume(), 0.0f);
    h->Loo();
    mark();
    until(10.95f);
    EXPECT_EQ(played("loo"), 0) << "the button turned the setting off";
    EXPECT_EQ(played("flush"), 1);
    EXPECT_FLOAT_EQ(loudest(muted), 0.0f);
}

// ---- The fart

TEST_F(AnimationHandlerBathroomTest, TheFartButtonFartsInEveryRoom) {
    for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"}) {
        SCOPED_TRACE(room);
        enter(room);
        ASSERT_TRUE(shown(kFart));
        g->tap(kFart);
        // The clip is called "Fart" and the state "fart"; the two names differ in case and are
        // compared as they are.
        EXPECT_TRUE(clips().isPlaying("Fart"));
        EXPECT_EQ(state(), "fart");
        EXPECT_TRUE(h->suspendActions);
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

TEST_F(AnimationHandlerBathroomTest, AFartPuffsSmokeAndSoundsAQuarterIntoItsClip) {
    enter("MainRoom");
    const float length = profile->fartAnim.length();
    ASSERT_GT(length, 0.0f);
    g->tap(kFart);
    mark();
    // The two checks lie 0.05 s, or 3 frames, either side of the quarter, so the puff and the
    // sound can be neither early nor late by more than about that.
    until(length / 4 - 0.05f);
    EXPECT_EQ(smoke(), nullptr);
    EXPECT_EQ(played("fart"), 0);
    until(length / 4 + 0.05f);
    ph::GameObject* puff = smoke();
    ASSERT_NE(puff, nullptr) << "the \"poof\" template";
    expectNear(puff->transform().position(), pet->transform().position() + glm::vec3(0.0f, 1.82f, 1.0f), "smoke");
    auto* particles = puff->getComponentInChildren<ph::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_GT(particles->particleCount(), 5u);
    EXPECT_EQ(played("fart"), 1);
    until(length / 4 + 1.1f);
    EXPECT_EQ(smoke(), nullptr) << "gone a second later";
    // For a clip shorter than 1.4 s this moment is already behind length / 4 + 1.1, and until()
    // runs no more frames.
    until(length + 0.05f);
    EXPECT_TRUE(clips().isPlaying("Idle"));
    EXPECT_FALSE(h->suspendActions);
}

TEST_F(AnimationHandlerBathroomTest, AFartCutShortBeforeAQuarterLeavesNoSmokeAndNoSound) {
    enter("MainRoom");
    h->Fart();
    mark();
    until(0.2f);
    // The puff must still be pending at 0.2 s, so this relies on a fart clip longer than 0.8 s.
    // The tickle lasts until 1.5 s, after the last check.
    h->PlayAnim("Tickle", 1.3f, 1.0f);  // a touch reaction takes over
    until(1.2f);
    EXPECT_EQ(smoke(), nullptr);
    EXPECT_EQ(played("fart"), 0);
    EXPECT_FALSE(h->isInvoking("FartParticles"));
}

TEST_F(AnimationHandlerBathroomTest, AFartReplacesTheReturnOfTheClipBeforeIt) {
    enter("MainRoom");
    const float length = profile->fartAnim.length();
    h->PlayAnim("Tickle", 1.3f, 1.0f);
    mark();
    until(0.5f);
    // The fart starts at 0.5 s, so its own return is due at 0.5 + length, which the last two
    // moments frame. A return left over from the tickle would show as an idle pet at 1.4 s.
    h->Fart();
    until(1.4f);  // the tickle's own return would have come at 1.3 s
    EXPECT_TRUE(clips().isPlaying("Fart"));
    EXPECT_TRUE(h->suspendActions);
    until(0.5f + length - 0.05f);
    EXPECT_TRUE(h->suspendActions);
    until(0.5f + length + 0.05f);
    EXPECT_FALSE(h->suspendActions);
    EXPECT_TRUE(clips().isPlaying("Idle"));
}

TEST_F(AnimationHandlerBathroomTest, TheFirstAndEveryThirdFartAfterAskForAnInterstitial) {
    enter("MainRoom", 3, 1, true);
    auto* ads = g->engine().service<ph::InGameAds>();
    ASSERT_NE(ads, nullptr);
    // Taken off each reading, so that interstitials shown before the first press don't count.
    const int before = interstitials();
    // The running total after each press: it rises on presses 1, 4 and 7 and stays put on the
    // others.
    const std::vector<int> expected = {1, 1, 1, 2, 2, 2, 3};
    std::vector<int> seen;
    for (size_t press = 0; press < expected.size(); ++press) {
        h->Fart();
        seen.push_back(interstitials() - before);
        g->advance(profile->fartAnim.length() + 0.1f);  // the fart ends (and the ad may be closed)
        // An ad left open is closed here, so that the next press is made in the room with no ad
        // over it.
        if (ads->fullScreenAd()) {
            g->back();
            g->step();
        }
        ASSERT_EQ(ads->fullScreenAd(), nullptr);
        ASSERT_EQ(g->engine().scenes().activeSceneName(), "MainRoom") << "the back key only closed the ad";
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimationHandlerBathroomTest, TheFartDoesNothingOnTheToiletOrUnderAPopup) {
    enter("BathRoom");
    h->isInLoo = true;
    h->Fart();
    EXPECT_FALSE(clips().isPlaying("Fart"));
    EXPECT_FALSE(h->isInvoking("FartParticles"));
    // Lifted before the popup is raised, so that the second refusal has the popup as its only
    // cause.
    h->isInLoo = false;

    game::PopupPanel::popupPanelActive = true;
    h->Fart();
    EXPECT_FALSE(clips().isPlaying("Fart"));
    EXPECT_FALSE(h->isInvoking("FartParticles"));
    EXPECT_FALSE(h->suspendActions);
}

TEST_F(AnimationHandlerBathroomTest, TheFartWhileBrushingDoesNothingElse) {
    // Interstitials are ready and the first fart of a game asks for one, so a fart counted by
    // mistake would show up in the total.
    enter("BathRoom", 3, 1, true);
    h->Brush();
    // Read after Brush(), so that a change can't come from the brushing itself.
    const int ads = interstitials();
    g->step();
    h->Fart();
    g->advance(1.0f);
    EXPECT_TRUE(clips().isPlaying("Brushing"));
    EXPECT_TRUE(shown(h->brush));
    EXPECT_FALSE(h->isInvoking("FartParticles"));
    EXPECT_EQ(smoke(), nullptr);
    EXPECT_EQ(interstitials(), ads) << "not counted";
    EXPECT_EQ(h->runFillSprite.get(), nullptr) << "the bathroom has no gauge";
    EXPECT_EQ(g->errorCount(), 0u);
}

// ---- Brushing

TEST_F(AnimationHandlerBathroomTest, TheBrushButtonStartsAndEndsBrushing) {
    enter("BathRoom");
    ASSERT_TRUE(shown(kBrushButton));
    g->tap(kBrushButton);
    EXPECT_TRUE(shown(h->brush));
    EXPECT_TRUE(clips().isPlaying("Brushing"));
    EXPECT_EQ(state(), "Brush");
    EXPECT_TRUE(h->suspendActions);
    g->advance(5.0f);  // no end of its own
    EXPECT_TRUE(clips().isPlaying("Brushing"));

    // The same button ends it: the brush is hidden and the clip is Idle at once, while the state
    // is read after one more frame.
    g->tap(kBrushButton);
    EXPECT_FALSE(shown(h->brush));
    EXPECT_TRUE(clips().isPlaying("Idle"));
    EXPECT_FALSE(h->suspendActions);
    g->step();
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimationHandlerBathroomTest, TheBrushIsAtThePetsMouth) {
    enter("BathRoom");
    h->Brush();
    // The brushing clip is given 0.3 s to pose the head before the mouth, which hangs from the
    // head bone, is measured. The path below is that of the cat, the default pet.
    g->advance(0.3f);
    ph::GameObject* mouth = g->find("Cat/Model/Pivot/Bip01 Pelvis/Bip01 Spine1/Bip01 Head/Mouth");
    ASSERT_NE(mouth, nullptr);
    const glm::vec3 brush = h->brush->transform().position();
    const glm::vec3 lips = mouth->transform().position();
    // The brush's middle is half its length from its head at the mouth, and in front of the face.
    EXPECT_LT(glm::distance(glm::vec2(brush), glm::vec2(lips)), 0.9f);
    EXPECT_LT(brush.z, lips.z);
}

TEST_F(AnimationHandlerBathroomTest, BrushingIsRefusedWithFoamOnThePetOnTheToiletOrUnderAPopup) {
    enter("BathRoom");
    // The three obstacles are set by hand one at a time, the first two cleared before the next is
    // set, so each refusal has a single cause.
    h->isSoapOnBody = true;  // as the soap's foam leaves it
    g->tap(kBrushButton);
    EXPECT_FALSE(shown(h->brush));
    EXPECT_FALSE(clips().isPlaying("Brushing"));
    h->isSoapOnBody = false;

    h->isInLoo = true;
    h->Brush();
    EXPECT_FALSE(shown(h->brush));
    h->isInLoo = false;

    game::PopupPanel::popupPanelActive = true;
    h->Brush();
    EXPECT_FALSE(shown(h->brush));
    EXPECT_FALSE(h->suspendActions);
}

TEST_F(AnimationHandlerBathroomTest, ThePetIgnoresTouchesWhileBrushing) {
    enter("BathRoom");
    h->Brush();
    g->step();
    // The count from before the taps is the reference, so an earlier punch sound does no harm.
    const int punches = played("punch");
    g->tap(g->pointOf("Bip01 Head"));
    g->tap(g->pointOf("Bip01 Spine1"));
    EXPECT_TRUE(clips().isPlaying("Brushing"));
    EXPECT_EQ(played("punch"), punches);
    EXPECT_EQ(h->consecutiveHitCount, 0);
}

// ---- Pending steps after the pet was replaced

TEST_F(AnimationHandlerBathroomTest, LeavingTheToiletDoesNothingOnceThePetIsGone) {
    for (bool another : {false, true}) {
        SCOPED_TRACE(another ? "another pet came" : "no pet yet");
        enter("BathRoom");
        h->Loo();
        mark();
        // This is 0.6 s before the flush and the standing up at 10.8 s, so the step is still
        // waiting when the pet is taken away.
        until(10.2f);  // the way back has begun: "GeneralPosFromLoo" is pending
        ASSERT_TRUE(h->isInvoking("GeneralPosFromLoo"));
        h->CharacterSelection();
        g->step();
        ASSERT_EQ(g->find("Cat"), nullptr);
        ph::GameObject* next = another ? bringPet("Dog") : nullptr;
        const glm::vec3 nextAt = next ? next->transform().position() : glm::vec3(0.0f);
        // Past 10.8 s, when the pending step would have moved the pet and played the flush.
        until(11.0f);
        EXPECT_FALSE(h->isInvoking("GeneralPosFromLoo"));
        EXPECT_EQ(played("flush"), 0);
        if (next) {
            expectNear(next->transform().position(), nextAt, "the new pet stays where it was put");
            EXPECT_FALSE(shown(kFart));
        }
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

TEST_F(AnimationHandlerBathroomTest, TheSmokeOfAFartDoesNothingOnceThePetIsGone) {
    for (bool another : {false, true}) {
        SCOPED_TRACE(another ? "another pet came" : "no pet yet");
        enter("MainRoom");
        h->Fart();
        mark();
        until(0.1f);
        h->CharacterSelection();
        g->step();
        ASSERT_EQ(g->find("Cat"), nullptr);
        // The new pet is playing a clip of the same name, so a check of the clip's name alone
        // would let the old pet's smoke through.
        if (another) bringPet("Dog")->getComponent<ph::ClipPlayer>()->play("Fart");
        until(1.0f);
        EXPECT_EQ(smoke(), nullptr);
        EXPECT_EQ(played("fart"), 0);
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

}  // namespace
