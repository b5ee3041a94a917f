// The room's animation controller: clips and their returns to idle, the state-machine cues, the
// per-pet tables, the character selection and the activity teardown, on the real cat.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "activities/MyCounter.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/widgets/SpriteWidget.h"
#include "shell/PopupPanel.h"
#include "shop/ScrollButtonAction.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using test::TestGame;

namespace {

// A room with the controller and the objects it works on; `extra` adds objects and `fields` the
// controller's authored fields.
ph::Value roomScene(const ph::Value& fields = ph::Value::object(), const ph::Value& extra = ph::Value::array()) {
    // The order is fixed by the code below: objects[1] must be the controller and its
    // components[1] the AnimationHandler. Add new objects at the end or through `extra`, or the
    // authored fields land on something else.
    ph::Value objects = ph::Value::parse(R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -14], "components": [{"type": "Camera"}]},
      {"name": "Controller", "components": [{"type": "AudioSource"}, {"type": "AnimationHandler"}]},
      {"name": "MainScenePanel", "children": [
        {"name": "Fart", "active": false}, {"name": "Dance", "active": false}, {"name": "Brush", "active": false},
        {"name": "Run", "active": false}, {"name": "Jump", "active": false}, {"name": "Select"}]},
      {"name": "Playback", "components": [{"type": "AudioSource"}]},
      {"template": "Cat"}
    ])");
    ph::Value controller = {{"fartButton", "MainScenePanel/Fart"}, {"danceButton", "MainScenePanel/Dance"},
                            {"brushButton", "MainScenePanel/Brush"}, {"runButton", "MainScenePanel/Run"},
                            {"jumpButton", "MainScenePanel/Jump"},
                            {"characterSelectionButton", "MainScenePanel/Select"},
                            {"audioPlayingSource", "Playback"}};
    // Keys in `fields` replace the defaults of the same name and the rest stay, so a test passes
    // only what it adds or changes, such as {"treadmill", "Treadmill"}.
    controller.update(fields);
    objects[1]["components"][1]["fields"] = controller;
    for (auto& o : extra) objects.push_back(o);
    return {{"objects", objects}};
}

class AnimationHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestGame::Options o;
        o.realAssets = true;
        g = std::make_unique<TestGame>(std::move(o));
        g->step();  // the build's first scene loads; the rooms below replace it
        // A load still pending here could later replace the room that a test opens.
        ASSERT_FALSE(g->engine().scenes().loadPending());
        // Both values are static and outlive the engine, so an earlier test may have left them
        // changed; the extra-buttons test, for one, ends with pet number 7. Number 3 goes with the
        // cat that the scene holds.
        game::PopupPanel::popupPanelActive = false;
        game::ScrollButtonAction::characterNo = 3;
    }
    void TearDown() override { game::PopupPanel::popupPanelActive = false; }

    // Loads the room and hands it the cat, as the room's set-up does.
    void open(const std::string& scene = "MainRoom", const ph::Value& fields = ph::Value::object(),
              const ph::Value& extra = ph::Value::array()) {
        g->loadScene(roomScene(fields, extra), scene);
        // Some tests open several rooms in a row. Each load brings a new controller and pet, so
        // both pointers are fetched again and anything kept from the previous room is stale.
        h = AnimationHandler::_instance.get();
        ASSERT_NE(h, nullptr);
        pet = g->find("Cat");
        ASSERT_NE(pet, nullptr);
        // The pet and its profile are assigned before the step, so the controller already has them
        // in the frame that follows.
        h->myCharacter = pet;
        h->myCharacterDetectActions = pet->getComponent<game::DetectActions>();
        g->step();
    }
    ph::ClipPlayer& clips() { return *pet->getComponent<ph::ClipPlayer>(); }
    std::string state() {
        // checkplayer() comes first because it is what brings playerAnim up to date. With no state
        // machine the result is an empty name, which fails a comparison instead of crashing.
        h->checkplayer();
        return h->playerAnim ? h->playerAnim->currentState().name() : "";
    }
    // The event log keeps growing through a test, so the total means little alone; compare it with
    // a count taken earlier.
    int idleStarts() {
        int n = 0;
        for (auto& e : g->events("clip"))
            if (e["clip"] == "Idle") ++n;
        return n;
    }
    bool shown(const std::string& path) { return g->find(path)->activeSelf(); }

    std::unique_ptr<TestGame> g;
    AnimationHandler* h = nullptr;
    ph::GameObject* pet = nullptr;
};

TEST_F(AnimationHandlerTest, AClipSuspendsTouchesUntilItsReturnThenThePetIdles) {
    open();
    h->PlayAnim("Tickle", 1.3f, 1.0f);
    EXPECT_TRUE(clips().isPlaying("Tickle"));
    EXPECT_TRUE(h->suspendActions);
    // The return is due at 1.3 s: at 1.2 s the touches are still off, and the next 0.15 s brings
    // the clock to 1.35 s, just past it.
    g->advance(1.2f);
    EXPECT_TRUE(h->suspendActions);
    g->advance(0.15f);
    EXPECT_FALSE(h->suspendActions);
    EXPECT_TRUE(clips().isPlaying("Idle"));
    EXPECT_EQ(state(), "Idle");
}

// A slap gets its own timer, RemoveSlap, and leaves the RevertToIdle of the running clip alone.
// Were it to restart that timer, touches would come back at the wrong moment.
TEST_F(AnimationHandlerTest, ASlapDuringAClipKeepsThatClipsReturn) {
    open();
    h->PlayAnim("Tickle", 1.3f, 1.0f);
    g->advance(0.5f);
    // The second argument is the time the clip takes on screen, so the length is divided by the
    // playing speed: a 1.1 s clip at 5.5 would take 0.2 s.
    h->PlayAnim("SlapR", clips().length("SlapR") / 5.5f, 5.5f);
    EXPECT_TRUE(clips().isPlaying("SlapR"));
    EXPECT_FLOAT_EQ(clips().speed("SlapR"), 5.5f);
    EXPECT_TRUE(h->isInvoking("RevertToIdle"));
    EXPECT_TRUE(h->isInvoking("RemoveSlap"));
    g->advance(0.25f);  // the slap is over: back to "Idle", touches still suspended by the tickle
    EXPECT_TRUE(clips().isPlaying("Idle"));
    EXPECT_TRUE(h->suspendActions);
    g->advance(0.6f);  // 1.35 s after the tickle began: its return has fired
    EXPECT_FALSE(h->suspendActions);
}

// Unlike a slap, a second full clip replaces the pending return. The fart starts at 1.0 s and
// lasts 2.0 s, so the only return comes at 3.0 s, between the checks at 2.9 s and 3.1 s. The last
// 3 s show that no late second one follows.
TEST_F(AnimationHandlerTest, TwoClipsASecondApartReturnOnceAfterTheSecondsLength) {
    open();
    const int before = idleStarts();
    h->PlayAnim("Tickle", 1.3f, 1.0f);
    g->advance(1.0f);
    h->PlayAnim("Fart", 2.0f, 1.0f);
    g->advance(1.9f);  // 2.9 s in: the tickle's return (at 1.3 s) never came
    EXPECT_TRUE(h->suspendActions);
    EXPECT_EQ(idleStarts(), before);
    g->advance(0.2f);
    EXPECT_FALSE(h->suspendActions);
    EXPECT_EQ(idleStarts(), before + 1);
    g->advance(3.0f);
    EXPECT_EQ(idleStarts(), before + 1);
}

// Three things take the towel off: a slap, another clip and the return to idle. The towel clip is
// played again before each, so that there is a towel to remove.
TEST_F(AnimationHandlerTest, TheTowelShowsOnlyForATowelClip) {
    open();
    ph::GameObject* towel = h->myCharacterDetectActions->myTowel.get();
    ASSERT_NE(towel, nullptr);
    h->PlayAnim("Towel", 2.0f, 1.0f);
    EXPECT_TRUE(towel->activeSelf());
    h->PlayAnim("SlapL", 0.2f, 5.5f);
    EXPECT_FALSE(towel->activeSelf());
    h->PlayAnim("Towel", 2.0f, 1.0f);
    h->PlayAnim("Tickle", 1.3f, 1.0f);
    EXPECT_FALSE(towel->activeSelf());
    h->PlayAnim("Towel", 2.0f, 1.0f);
    g->advance(2.1f);  // the return to idle takes it off
    EXPECT_FALSE(towel->activeSelf());
}

TEST_F(AnimationHandlerTest, BackToIdleOnTheToiletDoesNotPlayIdle) {
    open("BathRoom");
    // The toilet state is set by hand instead of running the whole sequence, so the pending calls
    // checked below come from RevertToIdle itself.
    clips().play("Loo");
    h->isInLoo = true;
    h->suspendActions = true;
    h->RevertToIdle();
    EXPECT_TRUE(clips().isPlaying("Loo"));
    EXPECT_FALSE(h->suspendActions);
    EXPECT_TRUE(h->isInLoo);
    EXPECT_TRUE(h->isInvoking("GeneralPosFromLoo"));
    EXPECT_TRUE(h->isInvoking("FadeOutStop"));
    // The state machine and the clip player are separate: the machine reports "Idle" while the
    // clip player goes on with "Loo".
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimationHandlerTest, TheStateCuesSendThePlayersMachine) {
    open();
    // A lambda cannot capture the member h by name, so a local copy of the pointer is captured.
    AnimationHandler* handler = h;
    const std::vector<std::pair<std::function<void()>, std::string>> cues = {
        {[handler] { handler->slapleft(); }, "hit"},
        {[handler] { handler->ribhit(); }, "ribhit"},
        {[handler] { handler->fall(); }, "fall"},
        {[handler] { handler->playesleep(); }, "Sleep"},
    };
    // No frame runs between the cues, so each must switch the machine within its own call,
    // whatever state the one before left. The names are compared exactly, including case. Here
    // `state` is the expected name and hides the fixture's state().
    for (const auto& [cue, state] : cues) {
        cue();
        EXPECT_EQ(handler->playerAnim->currentState().name(), state);
    }
    g->advance(0.1f);
    // A speed left over from earlier play must not carry into a cue; ribhit() puts it back to 1.
    h->playerAnim->setSpeed(3.0f);
    h->ribhit();
    EXPECT_FLOAT_EQ(h->playerAnim->speed(), 1.0f);
}

TEST_F(AnimationHandlerTest, WaitingForAStateCallsBackAtOnceWhenAlreadyThere) {
    open();
    h->checkplayer();
    int calls = 0;
    // startRoutine runs the routine up to its first wait at once, so a state that already matches
    // calls back inside this line.
    h->startRoutine(h->CheckAnimationCompleted("Idle", [&] { ++calls; }));
    EXPECT_EQ(calls, 1);  // before any frame ran

    // This wait has to last: three frames in "Idle" add nothing, the first frame after "Dance"
    // starts calls back, and three more show that it happens once. The callback holds `calls` by
    // reference, so the routine should be finished before the test returns.
    h->startRoutine(h->CheckAnimationCompleted("Dance", [&] { ++calls; }));
    g->step(3);
    EXPECT_EQ(calls, 1);
    h->playerAnim->play("Dance");
    g->step();
    EXPECT_EQ(calls, 2);
    g->step(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimationHandlerTest, ExtraButtonsFollowThePetAndTheRoom) {
    // Pets 0 to 3 end with fart and dance shown in the rooms listed, and only pet 3 keeps the
    // brush in the bathroom. Number 7 matches no pet, so the buttons stay hidden as the main room
    // left them.
    struct Row {
        const char* scene;
        int pet;
        bool fartDance;  // after the call
        bool brush;
    };
    // Before the call the room's start has set fart/dance hidden (or shown in the bedroom) and the
    // brush shown in the bathroom.
    const Row rows[] = {{"MainRoom", 0, true, false}, {"MainRoom", 3, true, false},
                        {"BathRoom", 1, true, false}, {"BathRoom", 3, true, true},
                        {"BedRoom", 2, true, false}, {"BedRoom", 3, true, false},
                        {"Gym", 3, true, false}, {"MainRoom", 7, false, false}};
    for (const Row& r : rows) {
        open(r.scene);
        // Set after open(), so the room starts with the earlier number and the expected result is
        // down to RemoveExtraButtons alone.
        game::ScrollButtonAction::characterNo = r.pet;
        h->RemoveExtraButtons();
        EXPECT_EQ(shown("MainScenePanel/Fart"), r.fartDance) << r.scene << " " << r.pet;
        EXPECT_EQ(shown("MainScenePanel/Dance"), r.fartDance) << r.scene << " " << r.pet;
        EXPECT_EQ(shown("MainScenePanel/Brush"), r.brush) << r.scene << " " << r.pet;
    }
}

// The table above can't tell "shown again" from "left alone" for this pair, as both buttons are
// already visible. Hiding one first does: fart stays hidden and dance stays shown.
TEST_F(AnimationHandlerTest, TheCatInTheBedroomKeepsItsButtonsAsTheRoomLeftThem) {
    open("BedRoom");
    g->find("MainScenePanel/Fart")->setActive(false);
    h->RemoveExtraButtons();
    EXPECT_FALSE(shown("MainScenePanel/Fart"));
    EXPECT_TRUE(shown("MainScenePanel/Dance"));
}

TEST_F(AnimationHandlerTest, EachPetLiesInBedInItsOwnPose) {
    open("BedRoom");
    struct Row {
        int pet;
        glm::vec3 position;
        glm::vec3 euler;
    };
    const Row rows[] = {{0, {-0.37f, -1.11f, 0.32f}, {-38.5f, 168.56f, 11.96291f}},
                        {1, {-0.28f, -1.4f, 0.4f}, {-32.2f, -174.73f, 0.0f}},
                        {2, {0.2000238f, -1.049997f, 1.459999f}, {6.460573f, 83.97687f, 30.85513f}},
                        {3, {0.19f, -1.94f, 1.3f}, {-33.38f, 180.0f, -3.100037f}}};
    // The same cat object takes all four poses; only characterNo picks the row, so each call must
    // overwrite the pose before it.
    for (const Row& r : rows) {
        game::ScrollButtonAction::characterNo = r.pet;
        h->BedroomPosition();
        const glm::vec3 p = pet->transform().position();
        EXPECT_NEAR(p.x, r.position.x, 1e-4f);
        EXPECT_NEAR(p.y, r.position.y, 1e-4f);
        EXPECT_NEAR(p.z, r.position.z, 1e-4f);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and its absolute value is compared. The tolerance of 1e-5 allows about half a degree.
        const glm::quat want = ph::Transform::fromEuler(r.euler);
        EXPECT_NEAR(std::abs(glm::dot(pet->transform().rotation(), want)), 1.0f, 1e-5f) << r.pet;
    }
    const glm::vec3 before = pet->transform().position();
    // A number without a pose must leave the pet where the last row put it.
    game::ScrollButtonAction::characterNo = 9;
    h->BedroomPosition();
    EXPECT_EQ(pet->transform().position(), before);
}

TEST_F(AnimationHandlerTest, CharacterSelectionUnderAPopupChangesNothing) {
    open();
    game::PopupPanel::popupPanelActive = true;
    h->CharacterSelection();
    // Destroying an object shows only after a step, so without this one the cat would still be
    // found even if the selection had gone ahead.
    g->step();
    EXPECT_NE(g->find("Cat"), nullptr);
    EXPECT_TRUE(pet->activeSelf());
    EXPECT_TRUE(shown("MainScenePanel"));
    EXPECT_FALSE(h->coinsPanelActive);
    EXPECT_FALSE(h->suspendActions);
}

TEST_F(AnimationHandlerTest, CharacterSelectionClearsTheRoomForTheCarousel) {
    // The starting values differ from the expected ones so that the change is visible: the door
    // goes from x 1.2 to 4.72 with its height kept, and the light from 0 to 0.5.
    const ph::Value lamp = ph::Value::parse(R"([
      {"name": "door", "position": [1.2, 1.0, -1]},
      {"name": "Lamp", "components": [{"type": "Light", "fields": {"type": "point", "intensity": 0}}]},
      {"name": "Zzz", "components": [{"type": "ParticleSystem", "fields": {"sprite": "fx-z"}}]}
    ])");
    open("BathRoom", {{"bedroomLight", "Lamp"}, {"sleepParticles", "Zzz"}}, lamp);
    // Leaves a RevertToIdle pending, which the selection has to cancel because its pet is about to
    // go.
    h->PlayAnim("Tickle", 1.3f, 1.0f);
    h->isInLoo = true;  // as the toilet sequence leaves it in its first second
    h->invoke("NowLoo", 1.0f);
    h->invoke("FadeOutStop", 1.6f);
    // The particles must be running beforehand, or the later check that they stopped would prove
    // nothing.
    ASSERT_TRUE(g->find("Zzz")->getComponent<ph::ParticleSystem>()->isPlaying());

    h->CharacterSelection();
    EXPECT_FALSE(h->isInLoo);
    EXPECT_FLOAT_EQ(g->find("door")->transform().position().x, 4.72f);
    EXPECT_FLOAT_EQ(g->find("door")->transform().position().y, 1.0f);
    EXPECT_FALSE(h->isInvoking("NowLoo"));
    EXPECT_FALSE(h->isInvoking("RevertToIdle"));
    EXPECT_TRUE(h->isInvoking("FadeOutStop"));  // the fade still goes
    EXPECT_TRUE(h->suspendActions);
    EXPECT_TRUE(h->coinsPanelActive);
    EXPECT_FALSE(shown("MainScenePanel"));
    EXPECT_FALSE(h->trampolineActive);
    EXPECT_FLOAT_EQ(g->find("Lamp")->getComponent<ph::Light>()->intensity, 0.5f);
    EXPECT_FALSE(g->find("Zzz")->getComponent<ph::ParticleSystem>()->isEmitting());
    const auto ads = g->events("ad");
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.back().value("kind", ""), "banner");
    EXPECT_EQ(ads.back().value("action", ""), "hidden");
    // The pet's removal takes effect with this step; after it the controller's own reference tests
    // as empty too.
    g->step();
    EXPECT_EQ(g->find("Cat"), nullptr);
    EXPECT_FALSE(h->myCharacter);
}

TEST_F(AnimationHandlerTest, ItsCreationSetsTheRoomsButtonsAndItsBeforeTheFirstFrameStep) {
    open("Gym");
    EXPECT_TRUE(shown("MainScenePanel/Run"));
    EXPECT_FALSE(shown("MainScenePanel/Jump"));
    EXPECT_FALSE(h->suspendActions);
    // The scene authors no such field, so the controller has to find the panel by itself.
    EXPECT_EQ(h->mainScreenPanel.get(), g->find("MainScenePanel"));
    EXPECT_FLOAT_EQ(g->find("Playback")->getComponent<ph::AudioSource>()->pitch(), 1.4f);

    open("PlayGround");
    EXPECT_TRUE(shown("MainScenePanel/Jump"));

    open("BedRoom");
    EXPECT_TRUE(h->suspendActions);
    EXPECT_TRUE(shown("MainScenePanel/Fart"));
    EXPECT_TRUE(shown("MainScenePanel/Dance"));
    EXPECT_FLOAT_EQ(g->find("Playback")->getComponent<ph::AudioSource>()->pitch(), 1.0f);
}

TEST_F(AnimationHandlerTest, TheTreadmillSlidesOutAndItsCounterStops) {
    const ph::Value gym = ph::Value::parse(R"([
      {"name": "Treadmill", "position": [0, -3, 1]},
      {"name": "Counter", "components": [{"type": "TextMesh"}, {"type": "MyCounter"}]}
    ])");
    open("Gym", {{"treadmill", "Treadmill"}, {"treadmillCounter", "Counter"}}, gym);
    auto* counter = g->find("Counter")->getComponent<game::MyCounter>();
    counter->StartCounter();
    // Counts fall at 0.5 s and 1.0 s; the extra 0.02 s keeps the second clear of rounding.
    g->advance(1.02f);  // two steps a second at speed 1
    EXPECT_EQ(game::MyCounter::counter, 2);
    EXPECT_EQ(g->find("Counter")->getComponent<ph::TextMesh>()->text, "2");

    h->PlayAnim("Tickle", 1.3f, 1.0f);  // any clip ends the treadmill
    g->advance(0.35f);
    const glm::vec3 p = g->find("Treadmill")->transform().position();
    EXPECT_FLOAT_EQ(p.x, 7.0f);
    EXPECT_FLOAT_EQ(p.y, -3.0f);
    EXPECT_FALSE(g->find("Counter")->activeSelf());
    // The next count would not be due until 1.5 s and the clock stands at about 1.37 s, so this
    // flag, not the unchanged number, shows that counting ended.
    EXPECT_FALSE(counter->counting());
    EXPECT_EQ(game::MyCounter::counter, 2);
}

TEST_F(AnimationHandlerTest, TheCounterCountsFasterWithTheTreadmill) {
    const ph::Value gym = ph::Value::parse(R"([{"name": "Counter", "components": [{"type": "MyCounter"}]}])");
    open("Gym", ph::Value::object(), gym);
    auto* counter = g->find("Counter")->getComponent<game::MyCounter>();
    // Twice the speed halves the interval to 0.25 s, which gives four counts by 1.0 s. Starting
    // again sets the shared static count back to 0 at once.
    h->runSpeed = 2.0f;
    counter->StartCounter();
    g->advance(1.01f);
    EXPECT_EQ(game::MyCounter::counter, 4);
    counter->StartCounter();
    EXPECT_EQ(game::MyCounter::counter, 0);
}

TEST_F(AnimationHandlerTest, AClipInThePlaygroundFirstEndsTheTrampoline) {
    const ph::Value yard = ph::Value::parse(R"([{"name": "Trampoline", "position": [0, -4, 1]}])");
    open("PlayGround", {{"trampoline", "Trampoline"}}, yard);
    h->characterPosInPlayground = {0.0f, -1.65f, 0.0f};
    h->trampolineActive = true;
    // Puts the pet in mid-jump: free to move and well above its place at y -1.65. PlayAnim must
    // set it down and freeze it within the call, since no frame runs before the checks.
    pet->getComponent<ph::Rigidbody>()->setConstraints(ph::RigidbodyConstraints::FreezeRotation);
    pet->transform().setPosition({0.0f, 3.0f, 0.0f});

    h->PlayAnim("Tickle", 1.3f, 1.0f);
    EXPECT_FALSE(h->trampolineActive);
    EXPECT_EQ(pet->transform().position(), glm::vec3(0.0f, -1.65f, 0.0f));
    EXPECT_EQ(pet->getComponent<ph::Rigidbody>()->constraints(), ph::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(clips().isPlaying("Tickle"));
    EXPECT_TRUE(h->suspendActions);
    EXPECT_TRUE(shown("MainScenePanel/Fart"));  // the cat gets its buttons back
    g->advance(0.35f);
    EXPECT_FLOAT_EQ(g->find("Trampoline")->transform().position().x, 8.0f);
}

TEST_F(AnimationHandlerTest, TheJumpWatcherCountsFiveFallsThenCatchesThePetAtItsPlace) {
    const ph::Value yard = ph::Value::parse(R"([{"name": "Trampoline", "position": [0, -4, 1]}])");
    open("PlayGround", {{"trampoline", "Trampoline"}}, yard);
    h->characterPosInPlayground = {0.0f, -1.65f, 0.0f};
    h->trampolineActive = true;
    auto* body = pet->getComponent<ph::Rigidbody>();
    // Every round sets up a whole jump again, because the fall clears isJumping and the pet has
    // sunk meanwhile. Only the Y axis is left free, so the body can rise and drop but not drift.
    for (int fall = 1; fall <= 5; ++fall) {
        SCOPED_TRACE(fall);
        pet->transform().setPosition({0.0f, 4.0f, 0.0f});
        body->setConstraints(ph::RigidbodyConstraints::FreezePositionX | ph::RigidbodyConstraints::FreezePositionZ |
                             ph::RigidbodyConstraints::FreezeRotation);
        body->setVelocity({0.0f, 3.0f, 0.0f});  // rising: nothing counted
        clips().play("Jump");
        h->isJumping = true;
        g->step();
        EXPECT_TRUE(clips().isPlaying("Jump"));
        body->setVelocity({0.0f, -0.5f, 0.0f});  // over the top
        g->step(2);
        EXPECT_TRUE(clips().isPlaying("Fall"));
        EXPECT_FALSE(h->isJumping);
        // The trampoline stays at x 0 through four falls. The fifth starts its slide, so its
        // position is checked only after the loop, once it has arrived.
        if (fall < 5) {
            EXPECT_FLOAT_EQ(g->find("Trampoline")->transform().position().x, 0.0f);
        }
    }
    g->advance(0.35f);
    EXPECT_FLOAT_EQ(g->find("Trampoline")->transform().position().x, 8.0f);  // slid away after the fifth
    // The drop is over 5 units, from near 4 to -1.65, and 3 s leaves ample time. The narrow height
    // check shows the pet is set exactly on its place and not somewhere past it.
    g->advance(3.0f);  // the pet drops to its place and is caught there
    EXPECT_FALSE(h->trampolineActive);
    EXPECT_EQ(body->constraints(), ph::RigidbodyConstraints::FreezeAll);
    EXPECT_NEAR(pet->transform().position().y, -1.65f, 1e-4f);
    EXPECT_TRUE(clips().isPlaying("Idle"));
}

}  // namespace
