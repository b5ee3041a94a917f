/*
 * Plays the pet's clips and state-machine cues for slaps, toilet, brushing, farts, dancing,
 * treadmill and trampoline, and brings the pet back to idle. Timed activities such as the toilet
 * and the fart share one path: StopRecording suspends actions and cancels the pending return, then
 * RevertToIdle is scheduled by name and later lifts the suspension. The gym and the trampoline run
 * as coroutines under fixed names, and update counts the falls of a jump. Delayed steps check or
 * look up the pet again, because CharacterSelection can destroy it in between.
 */
#include "activities/AnimationHandler.h"

#include <array>

#include "activities/DetectActions.h"
#include "activities/MyColliders.h"
#include "activities/MyCounter.h"
#include "activities/PaintBrush.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "services/remoteAds.h"
#include "shell/Characters.h"
#include "shell/Guards.h"
#include "shell/InGameSoundManager.h"
#include "shell/PetCarousel.h"
#include "shell/PopupPanel.h"
#include "shell/RoomState.h"
#include "shell/SoundSetting.h"

namespace game {

// Set in awake and read by the callback given to RoomState, which reports default flags when the
// handle is empty.
ph::Handle<AnimationHandler> AnimationHandler::_instance;

namespace {

// Routines run under these names, so that stopping one stops every driver of it.
const std::string kGymRoutine = "gymRoutine";
const std::string kPlaygroundRoutine = "playgroundRoutine";

// Where the treadmill and the trampoline wait off screen (x), and how fast they slide there.
constexpr float kTreadmillOutX = 7.0f;
constexpr float kTrampolineOutX = 8.0f;
constexpr float kSlideOutSeconds = 0.3f;
// The bathroom door's open place, where the toilet sequence leaves it.
constexpr float kDoorOpenX = 4.72f;
// The toilet: how long the pet sits there, when it is on the seat behind the fade, and how long
// the fade stays.
constexpr float kLooSeconds = 10.0f;
// The pet is moved at 1.0 s and the fade is taken down at 1.6 s, so this value must stay below
// kFadeSeconds or the jump to the seat would be seen.
constexpr float kOnTheSeatAfter = 1.0f;
constexpr float kFadeSeconds = 1.6f;
// The cat is modelled small and stands at 1.2; the others at 1.
constexpr float kCatScale = 1.2f;
// The fart's smoke comes a quarter into the clip, from behind the pet's bottom, and lasts 1 s.
constexpr float kSmokeAt = 0.25f;
// Added to the pet's world position without regard to its rotation.
constexpr glm::vec3 kSmokeOffset{0.0f, 1.82f, 1.0f};
constexpr float kSmokeSeconds = 1.0f;
// Trampoline: falls per run, and how close above its standing place the pet is caught.
constexpr int32_t kJumpsPerRun = 5;
constexpr float kLandingMargin = 0.5f;
constexpr float kLampOn = 0.5f;
// The treadmill and the trampoline slide in to x = 0 in a second, while the pet cheers or waits.
constexpr float kSlideInSeconds = 1.0f;
// Also the wait handed to GymAnimPlay. It has to stay above kGymSoundAfterWait, or a start from
// rest would bring no gym sound.
constexpr float kCheerSeconds = 1.0f;
// A walk or run lasts this long after its last press.
constexpr float kGymActivitySeconds = 11.0f;
// A press while already on the treadmill acts at once (the next frame).
constexpr float kGymOnTheMoveWait = 0.001f;
// Only a wait longer than this (a start from rest) starts the gym sound.
constexpr float kGymSoundAfterWait = 0.5f;
// Run presses: each one speed step faster, from 1; past the fastest the treadmill starts over.
constexpr float kRunSpeedStep = 0.2f;
// From 1 the steps give 1.2, 1.4 and 1.6; the next would be 1.8, which is past this limit and goes
// back to 1.
constexpr float kRunSpeedTop = 1.7f;
// The launch off the trampoline (mass 1: 12 units a second upwards).
constexpr glm::vec3 kLaunchForce{0.0f, 600.0f, 0.0f};
// Equal to kSlideInSeconds, so the trampoline has arrived under the pet when the launch comes.
constexpr float kLaunchDelay = 1.0f;

struct BedPose {
    glm::vec3 position;
    glm::vec3 euler;
};
// The sleeping pose of each pet in bed, by character number.
constexpr std::array<BedPose, 4> kSleepingPoses = {{
    {{-0.37f, -1.11f, 0.32f}, {-38.5f, 168.56f, 11.96291f}},                   // dog
    {{-0.28f, -1.4f, 0.4f}, {-32.2f, -174.73f, -8.323906e-06f}},              // owl
    {{0.2000238f, -1.049997f, 1.459999f}, {6.460573f, 83.97687f, 30.85513f}},  // turtle
    {{0.19f, -1.94f, 1.3f}, {-33.38f, 180.0f, -3.100037f}},                   // cat
}};

const std::string& sceneName() { return ph::Engine::get().scenes().activeSceneName(); }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The first object of that name that is shown (itself and its parents), in tree order. Used while
// the scene is still waking up, before the later objects count as active in the world.
ph::GameObject* findShown(const ph::GameObject& parent, const std::string& name) {
    // Depth first: a child is tested, then everything below it, then its next sibling. A hidden
    // child is skipped with its whole subtree, so a shown object under a hidden parent is not
    // found.
    for (const auto& child : parent.children()) {
        if (!child->activeSelf()) continue;
        if (child->name() == name) return child.get();
        if (ph::GameObject* found = findShown(*child, name)) return found;
    }
    return nullptr;
}

ph::GameObject* findShown(const std::string& name) {
    for (const auto& root : ph::Engine::get().world().roots()) {
        // A root already marked for destruction is passed over, so an object on its way out is not
        // picked up by name.
        if (!root->activeSelf() || root->destroyMarked()) continue;
        if (root->name() == name) return root.get();
        if (ph::GameObject* found = findShown(*root, name)) return found;
    }
    return nullptr;
}

}  // namespace

// A room may leave these references empty: the methods test a handle before they use it, and
// setShown does nothing for an empty one.
void AnimationHandler::fields(ph::Fields& f) {
    f("brush", brush)("brushButton", brushButton)("door", door)("shower", shower)("bucket", bucket)("soap", soap);
    f("runButton", runButton)("treadmill", treadmill)("treadmillCounter", treadmillCounter);
    f("runFillSprite", runFillSprite)("speedGauge", speedGauge)("trampoline", trampoline)("jumpButton", jumpButton);
    f("sleepParticles", sleepParticles)("bedroomLight", bedroomLight);
    f("fartButton", fartButton)("danceButton", danceButton)("characterSelectionButton", characterSelectionButton);
    f("audioPlayingSource", audioPlayingSource)("fadeInOutSprite", fadeInOutSprite);
}

// invoke and cancelInvoke name their target by string, so names such as RevertToIdle, NowLoo and
// FartParticles must match the strings used further down.
void AnimationHandler::methods(ph::MethodTable& m) {
    m.add("RevertToIdle", &AnimationHandler::RevertToIdle)
        .add("RemoveSlap", &AnimationHandler::RemoveSlap)
        .add("StopRecording", &AnimationHandler::StopRecording)
        .add("slapleft", &AnimationHandler::slapleft)
        .add("ribhit", &AnimationHandler::ribhit)
        .add("fall", &AnimationHandler::fall)
        .add("playesleep", &AnimationHandler::playesleep)
        .add("checkplayer", &AnimationHandler::checkplayer)
        .add("RemoveExtraButtons", &AnimationHandler::RemoveExtraButtons)
        .add("BedroomPosition", &AnimationHandler::BedroomPosition)
        .add("CharacterSelection", &AnimationHandler::CharacterSelection)
        .add("RemoveTreadmill", &AnimationHandler::RemoveTreadmill)
        .add("RemoveTrampoline", &AnimationHandler::RemoveTrampoline)
        .add("BringBackCharacterToNormalAfterJump", &AnimationHandler::BringBackCharacterToNormalAfterJump);
    // The bathroom routines (buttons, the door, and the toilet's scheduled steps).
    m.add("Loo", &AnimationHandler::Loo)
        .add("NowLoo", &AnimationHandler::NowLoo)
        .add("FadeOutStop", &AnimationHandler::FadeOutStop)
        .add("GeneralPosFromLoo", &AnimationHandler::GeneralPosFromLoo)
        .add("Fart", &AnimationHandler::Fart)
        .add("FartParticles", &AnimationHandler::FartParticles)
        .add("Brush", &AnimationHandler::Brush);
    // The gym, playground and dance buttons.
    m.add("Walk", &AnimationHandler::Walk)
        .add("Run", &AnimationHandler::Run)
        .add("Trampoline", &AnimationHandler::Trampoline)
        .add("Dance", &AnimationHandler::Dance);
}

// ---- Lifecycle

void AnimationHandler::awake() {
    if (remoteAds* ads = remoteAds::Instance()) ads->showBannerr();
    isInLoo = false;
    ph::Screen::setOrientation(ph::ScreenOrientation::Portrait);
    _instance = this;
    // The callback captures nothing and looks the handler up through _instance at the time of the
    // call, so it does not hold a pointer to this object and may outlive it.
    RoomState::controllerFlags = [] {
        const AnimationHandler* h = _instance.get();
        if (!h) return RoomState::Flags{};
        return RoomState::Flags{h->coinsPanelActive, h->suspendActions, h->isInLoo, h->isSoapOnBody, h->trampolineActive};
    };
    mainScreenPanel = findShown("MainScenePanel");
    soundSource_ = gameObject().getComponent<ph::AudioSource>();

    const std::string& scene = sceneName();
    if (scene == "BathRoom") {
        setShown(brushButton, true);
    } else if (scene == "Gym") {
        setShown(runButton, true);
    } else if (scene == "BedRoom") {
        // The pet starts asleep: only a press on its head may wake it.
        suspendActions = true;
        setShown(fartButton, true);
        setShown(danceButton, true);
    } else if (scene == "PlayGround") {
        setShown(jumpButton, true);
    }
    // The gauge starts empty and hidden; GymAnim shows it and RemoveTreadmill hides it again.
    setFill(0.0f);
    setShown(speedGauge, false);
}

void AnimationHandler::start() {
    ph::Screen::setOrientation(ph::ScreenOrientation::Portrait);
    if (sceneName() == "BedRoom") {
        // Keeps the sleeping pet suspended and drops any scheduled return to idle, which would
        // lift the suspension.
        StopRecording();
        return;
    }
    // A source of the room's own, tuned up here and played or changed by nothing else. The
    // talk-back does not use it: the recorder plays the child's words back from its own source
    // on "Cube", at the pitch they were spoken.
    if (ph::AudioSource* highVoice = audioPlayingSource.get()) highVoice->setPitch(1.4f);
}

void AnimationHandler::update() {
    // watchJump uses the pet without testing for null, so this check must stay in front of it.
    if (myCharacter) watchJump();
}

// ---- Clips and the return to idle

void AnimationHandler::PlayAnim(const std::string& anim, float animLength, float animSpeed) {
    // The running activity is torn down before the new clip starts. The order matters with a
    // trampoline in the room: BringBackCharacterToNormalAfterJump ends in RevertToIdle, which
    // plays "Idle" and clears suspendActions, so a clip started earlier would be replaced at once.
    if (DetectActions* pet = myCharacterDetectActions.get()) pet->StopStar();
    if (gymRoutine.valid()) stopRoutine(kGymRoutine);
    if (playgroundRoutine.valid()) stopRoutine(kPlaygroundRoutine);
    if (treadmill) RemoveTreadmill();
    if (trampoline) {
        RemoveTrampoline();
        BringBackCharacterToNormalAfterJump();
    }
    if (ph::GameObject* pet = myCharacter.get())
        if (auto* clips = pet->getComponent<ph::ClipPlayer>()) {
            clips->play(anim);
            clips->setSpeed(anim, animSpeed);
        }

    // Any clip whose name contains "Slap" takes this short path, such as SlapL and SlapR. It does
    // not suspend actions, and RemoveSlap ends it.
    if (contains(anim, "Slap")) {
        // A slap is short and leaves whatever return is already pending where it is.
        hideTowel();
        invoke("RemoveSlap", animLength);
        return;
    }
    // A return left over from an earlier clip would fire in the middle of the new one and cut it
    // short.
    cancelInvoke("RevertToIdle");
    cancelInvoke("RemoveSlap");
    if (DetectActions* pet = myCharacterDetectActions.get())
        if (ph::GameObject* towel = pet->myTowel.get()) towel->setActive(contains(anim, "Towel"));
    // Has to come before the invoke below, because StopRecording itself cancels a pending
    // RevertToIdle.
    StopRecording();
    invoke("RevertToIdle", animLength);
}

// The common way back from an activity, called directly or on a timer. With isInLoo set it only
// starts the way back behind the fade, and GeneralPosFromLoo finishes it 0.8 s later; otherwise
// the pet is idle when this returns.
void AnimationHandler::RevertToIdle() {
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) machine->setSpeed(1.0f);
    stopSoundSource();

    ph::GameObject* pet = myCharacter.get();
    if (isInLoo && pet) {
        // Off the toilet behind the fade; the toilet sequence finishes the way back.
        setShown(fadeInOutSprite, true);
        if (ph::StateMachine* machine = playerAnim.get()) machine->play("Idle");
        if (ph::GameObject* fade = fadeInOutSprite.get())
            if (auto* tween = fade->getComponent<ph::TweenScale>()) tween->playForward();
        // The fade stays for 1.6 s and the pet is moved at 0.8 s, halfway through, so the move is
        // covered.
        invoke("FadeOutStop", 1.6f);
        setShown(characterSelectionButton, true);
        invoke("GeneralPosFromLoo", 0.8f);
    }
    if (sceneName() == "BathRoom") {
        // Only the cat gets the brush button back; the bucket, the shower and the soap return for
        // any pet.
        if (Characters::current == Characters::Cat) setShown(brushButton, true);
        setShown(bucket, true);
        setShown(shower, true);
        setShown(soap, true);
    }
    // On the toilet the clip player is left as it is, since the pet is still on the seat until
    // GeneralPosFromLoo moves it and plays "Idle" itself.
    if (!isInLoo && pet)
        if (auto* clips = pet->getComponent<ph::ClipPlayer>()) clips->play("Idle");
    // Undoes the suspension set by StopRecording. A caller that wants the pet to stay suspended
    // must call StopRecording after this method, as Loo and CharacterSelection do.
    suspendActions = false;
    if (pet) hideTowel();
    setShown(brush, false);
    if (treadmill) RemoveTreadmill();
    setFill(0.0f);
    if (ph::StateMachine* machine = playerAnim.get()) machine->play("Idle");
}

// Returns to idle only if a slap clip is still playing, so a clip that has replaced the slap is
// not interrupted. The sound source is stopped in either case.
void AnimationHandler::RemoveSlap() {
    if (ph::GameObject* pet = myCharacter.get())
        if (auto* clips = pet->getComponent<ph::ClipPlayer>(); clips && (clips->isPlaying("SlapR") || clips->isPlaying("SlapL")))
            clips->play("Idle");
    stopSoundSource();
}

// Touches no recorder: it suspends the pet's actions and cancels both scheduled returns. After it
// the pet stays as it is until RevertToIdle is called or scheduled anew, so a timed return must be
// scheduled after this call.
void AnimationHandler::StopRecording() {
    suspendActions = true;
    cancelInvoke("RevertToIdle");
    cancelInvoke("RemoveSlap");
}

// ---- State-machine cues

void AnimationHandler::slapleft() {
    // The pet is looked up again and its machine put back to normal speed first, since a run can
    // leave that speed at up to 2.
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) {
        machine->setSpeed(1.0f);
        machine->play("hit");
    }
}

void AnimationHandler::ribhit() {
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) {
        machine->setSpeed(1.0f);
        machine->play("ribhit");
    }
}

void AnimationHandler::fall() {
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) {
        machine->setSpeed(1.0f);
        machine->play("fall");
    }
}

// Unlike the cues above, this one does not look the pet up. It uses the machine that the last
// checkplayer found and does nothing if there was none.
void AnimationHandler::playesleep() {
    if (ph::StateMachine* machine = playerAnim.get()) machine->play("Sleep");
}

// The carousel can replace the pet, so a machine remembered from before may belong to the old one.
// Without an object tagged "Player" playerAnim becomes null, and the callers then skip their cues.
void AnimationHandler::checkplayer() {
    ph::GameObject* player = ph::Engine::get().world().findWithTag("Player");
    playerAnim = player ? player->getComponent<ph::StateMachine>() : nullptr;
}

// Finishes as soon as the machine is in the state CurrentAnim, not when that state has played to
// its end. If the state never comes, it goes on checking once a frame. The parameters are taken by
// value because the coroutine outlives the call that made it.
ph::Routine AnimationHandler::CheckAnimationCompleted(std::string CurrentAnim, std::function<void()> Oncomplete) {
    for (;;) {
        // Read anew on every pass, because checkplayer may point playerAnim at another pet while
        // this waits.
        ph::StateMachine* machine = playerAnim.get();
        if (machine && machine->currentState().name() == CurrentAnim) {
            if (Oncomplete) Oncomplete();
            co_return;
        }
        co_await ph::nextFrame();
    }
}

// ---- Per-pet tables and the character selection

void AnimationHandler::RemoveExtraButtons() {
    // Shows buttons as well as hiding them. The bathroom's awake shows the brush button for any
    // pet, and this takes it away again for the dog, the owl and the turtle. A number that is none
    // of the four pets changes nothing.
    const int32_t pet = Characters::current;
    const std::string& scene = sceneName();
    if (pet == Characters::Dog || pet == Characters::Owl || pet == Characters::Turtle) {
        setShown(fartButton, true);
        setShown(danceButton, true);
        if (scene == "BathRoom") setShown(brushButton, false);
    } else if (pet == Characters::Cat) {
        // In the bedroom the cat keeps the buttons as the room's start left them.
        if (scene != "BedRoom") {
            setShown(fartButton, true);
            setShown(danceButton, true);
        }
        if (scene == "BathRoom") setShown(brushButton, true);
    }
}

void AnimationHandler::BedroomPosition() {
    if (ph::GameObject* pet = myCharacter.get()) placeInBed(*pet, Characters::current);
}

// Returns false and leaves the pet where it is for an invalid number. The test must come before
// the table is indexed: there are only four poses, and a negative number cast to size_t would land
// far outside.
bool AnimationHandler::placeInBed(ph::GameObject& pet, int32_t number) {
    if (!Characters::isValid(number)) return false;
    const BedPose& pose = kSleepingPoses[static_cast<size_t>(number)];
    pet.transform().setPosition(pose.position);
    pet.transform().setEulerAngles(pose.euler);
    return true;
}

// Clears the room for another pet. The activities are ended while the old pet still exists, then
// it is hidden and destroyed, and the carousel opens last.
void AnimationHandler::CharacterSelection() {
    if (PopupPanel::popupPanelActive) return;
    if (remoteAds* ads = remoteAds::Instance()) ads->hidebanner();
    if (isInLoo) {
        // Cleared before RevertToIdle below, which would otherwise take the toilet's way back and
        // schedule a move for a pet that is about to go.
        isInLoo = false;
        if (ph::GameObject* doorObject = ph::Engine::get().world().find("door")) {
            glm::vec3 p = doorObject->transform().position();
            p.x = kDoorOpenX;
            doorObject->transform().setPosition(p);
        }
        // Without this, a choice made within the first second of the toilet sequence would still
        // seat the pet and hide the tools. FadeOutStop stays scheduled and takes the fade down.
        cancelInvoke("NowLoo");
    }
    RevertToIdle();
    setShown(myCharacter, false);
    setShown(mainScreenPanel, false);
    RemoveTrampoline();
    trampolineActive = false;
    if (treadmill) RemoveTreadmill();
    if (sceneName() == "BathRoom") PaintBrush::stopRoomBubbles();
    // RevertToIdle has just cleared suspendActions, so the suspension is set again here.
    StopRecording();
    if (ph::GameObject* pet = myCharacter.get()) ph::Engine::get().world().destroy(*pet);
    // Passed on to RoomState through the flags callback set up in awake.
    coinsPanelActive = true;
    if (ph::ParticleSystem* particles = sleepParticles.get()) {
        // The lamp is set back only in a room that has sleep particles, since both belong to the
        // sleeping pet.
        if (ph::GameObject* lamp = bedroomLight.get())
            if (auto* light = lamp->getComponent<ph::Light>()) light->intensity = kLampOn;
        particles->stop();
    }
    stopSoundSource();
    // The room's carousel brings the next pet.
    PetCarousel::openInRoom();
}

// ---- The bathroom routines

void AnimationHandler::Loo() {
    // Timeline from the press: the fade starts at 0 s, NowLoo seats the pet at 1 s, and the fade
    // goes at 1.6 s. RevertToIdle follows at 10 s, GeneralPosFromLoo puts the pet back at 10.8 s,
    // and the second fade goes at 11.6 s.
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) machine->setSpeed(1.0f);
    if (DetectActions* pet = myCharacterDetectActions.get()) pet->StopStar();
    RevertToIdle();  // not yet on the toilet: a plain return that also brings the tools back
    isInLoo = true;
    // GeneralPosFromLoo compares this with the current pet, so that it does not move another one
    // that has arrived since.
    looPet_ = myCharacter;
    cancelInvoke("RemoveSlap");
    // Must follow RevertToIdle, which clears the suspension, and precede the next line, whose
    // scheduled return it would otherwise cancel.
    StopRecording();
    invoke("RevertToIdle", kLooSeconds);
    setShown(fartButton, false);
    setShown(danceButton, false);
    setShown(fadeInOutSprite, true);
    if (ph::GameObject* fade = fadeInOutSprite.get())
        if (auto* tween = fade->getComponent<ph::TweenScale>()) tween->playForward();
    invoke("FadeOutStop", kFadeSeconds);
    setShown(characterSelectionButton, false);
    invoke("NowLoo", kOnTheSeatAfter);
}

void AnimationHandler::NowLoo() {
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) machine->setSpeed(1.0f);
    if (InGameSoundManager* sounds = InGameSoundManager::_instance.get()) playEffect(sounds->loo);
    setShown(brush, false);
    if (ph::GameObject* pet = myCharacter.get()) {
        if (auto* clips = pet->getComponent<ph::ClipPlayer>()) clips->play("Loo");
        if (DetectActions* profile = myCharacterDetectActions.get()) {
            // The seat needs its own position and scale for each pet, taken from the pet's
            // profile. GeneralPosFromLoo undoes both.
            pet->transform().setPosition(profile->myPoitionInLoo);
            pet->transform().setLocalScale(profile->myScaleInLoo);
        }
    }
    if (ph::StateMachine* machine = playerAnim.get()) machine->play("Brush");
    hideTowel();
    // The tools stay away while the pet sits; the RevertToIdle at the end of the visit shows them
    // again.
    if (Characters::current == Characters::Cat) setShown(brushButton, false);
    setShown(bucket, false);
    setShown(shower, false);
    setShown(soap, false);
}

// Ends the fade both on the way to the toilet and on the way back. The character button therefore
// returns while the pet is still seated, which is why CharacterSelection has to handle isInLoo.
void AnimationHandler::FadeOutStop() {
    setShown(fadeInOutSprite, false);
    setShown(characterSelectionButton, true);
}

void AnimationHandler::GeneralPosFromLoo() {
    // The carousel may have taken the pet away (or brought another) since it sat down.
    if (!stillThePet(looPet_)) return;
    // stillThePet has just shown that this handle holds a live pet, so it is used without a null
    // test.
    ph::GameObject* pet = myCharacter.get();
    const bool cat = Characters::current == Characters::Cat;
    pet->transform().setPosition(characterGeneralPosInBathRoom);
    pet->transform().setLocalScale(glm::vec3(cat ? kCatScale : 1.0f));
    if (ph::GameObject* doorObject = ph::Engine::get().world().find("door")) {
        glm::vec3 p = doorObject->transform().position();
        p.x = kDoorOpenX;
        doorObject->transform().setPosition(p);
    }
    if (auto* clips = pet->getComponent<ph::ClipPlayer>()) clips->play("Idle");
    // The flush is heard whatever the stored setting; only the room's sound button silences it.
    if (InGameSoundManager* sounds = InGameSoundManager::_instance.get())
        if (ph::AudioSource* source = soundSource_.get(); source && sounds->flush) {
            source->setClip(sounds->flush);
            source->play();
        }
    // The other pets get their fart and dance buttons back only when the room is set up again.
    if (cat) {
        setShown(fartButton, true);
        setShown(danceButton, true);
    }
    // Cleared last, once the pet is back in its place. The early return above leaves it alone, as
    // CharacterSelection clears the flag itself.
    isInLoo = false;
}

void AnimationHandler::Fart() {
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) machine->setSpeed(1.0f);
    // A refused press still leaves the state machine at normal speed, because the reset comes
    // first.
    if (!Guards::fartDanceButtons()) return;
    if (ph::GameObject* toothbrush = brush.get(); toothbrush && toothbrush->activeInHierarchy()) {
        setFill(0.0f);  // no farting with a toothbrush in the mouth
        return;
    }
    if (DetectActions* pet = myCharacterDetectActions.get()) pet->StopStar();
    stopSoundSource();
    const DetectActions* profile = myCharacterDetectActions.get();
    // Without a profile the length is 0, so the smoke and the return to idle are both scheduled
    // with no delay.
    const float length = profile ? profile->fartAnim.length() : 0.0f;
    PlayAnim("Fart", length, 1.0f);
    // Comes after PlayAnim, whose trampoline teardown can put the machine into "Idle".
    if (ph::StateMachine* machine = playerAnim.get()) machine->play("fart");
    // A second press before the smoke has come replaces the pending puff, so only one appears for
    // the latest press.
    cancelInvoke("FartParticles");
    fartPet_ = myCharacter;
    // For a clip of 2 s the smoke comes at 0.25 * 2 = 0.5 s.
    invoke("FartParticles", kSmokeAt * length);
    countFartOrDance();
    setFill(0.0f);
}

void AnimationHandler::FartParticles() {
    // The step is delayed, so the pet that started it may have been swapped or destroyed by now.
    if (!stillThePet(fartPet_)) return;
    ph::GameObject* pet = myCharacter.get();
    auto* clips = pet->getComponent<ph::ClipPlayer>();
    if (!clips || !clips->isPlaying("Fart")) return;  // cut short by another clip
    if (InGameSoundManager* sounds = InGameSoundManager::_instance.get()) playEffect(sounds->fart);
    ph::GameObject* smoke = ph::Engine::get().scenes().instantiate("poof");
    if (!smoke) return;
    smoke->transform().setPosition(pet->transform().position() + kSmokeOffset);
    if (auto* particles = smoke->getComponentInChildren<ph::ParticleSystem>()) particles->play();
    // The smoke object is temporary and is removed after a second, so repeated farts do not pile
    // up in the scene.
    ph::Engine::get().world().destroy(*smoke, kSmokeSeconds);
}

// A toggle whose state is the toothbrush itself: if it is showing, the press ends the brushing,
// otherwise it starts it.
void AnimationHandler::Brush() {
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) machine->setSpeed(1.0f);
    if (!Guards::brushButton()) return;
    stopSoundSource();
    if (ph::GameObject* toothbrush = brush.get(); toothbrush && toothbrush->activeInHierarchy()) {
        // Hides the toothbrush, brings the tools back and lifts the suspension.
        RevertToIdle();
        if (ph::StateMachine* machine = playerAnim.get()) {
            machine->setTrigger("idle");
            machine->setSpeed(1.0f);
        }
    } else {
        setShown(brush, true);
        if (ph::GameObject* pet = myCharacter.get())
            if (auto* clips = pet->getComponent<ph::ClipPlayer>()) clips->play("Brushing");
        if (ph::StateMachine* machine = playerAnim.get()) machine->play("Brush");
        // Suspends actions and schedules no return, so the brushing has no time limit of its own
        // and lasts until another press or activity ends it.
        StopRecording();
        hideTowel();
    }
    if (DetectActions* pet = myCharacterDetectActions.get()) pet->StopStar();
}

// ---- Gym, playground and dance

void AnimationHandler::Walk() {
    if (PopupPanel::popupPanelActive) return;
    runSpeed = 1.0f;
    GymAnim("Walk", kGymActivitySeconds, 1.0f);
    // The gauge shows the steps of a run, so a walk leaves it empty.
    setFill(0.0f);
}

// Presses while the run clip plays step through clip speed, gauge and machine speed: 1.0, 0.25,
// 1.0 at first, then 1.2, 0.5, 1.2, then 1.4, 0.75, 1.5, then 1.6, 1.0, 2.0, and back to the
// first. A press during the opening cheer counts as a first press again, since "Run" is not
// playing yet.
void AnimationHandler::Run() {
    if (PopupPanel::popupPanelActive) return;
    checkplayer();
    auto* clips = myCharacter ? myCharacter->getComponent<ph::ClipPlayer>() : nullptr;
    if (!clips || !clips->isPlaying("Run")) {
        runSpeed = 1.0f;
        startRoutine(waitrun());
        setFill(0.25f);
        setMachineSpeed(1.0f);
    } else {
        // Single-precision steps: 1.2 is met exactly, 1.4 only between bounds.
        runSpeed += kRunSpeedStep;
        setMachineSpeed(1.0f);
        startRoutine(waitrun());
        if (runSpeed == 1.2f) {
            setFill(0.5f);
            setMachineSpeed(1.2f);
        } else if (runSpeed > 1.3f && runSpeed < 1.5f) {
            setFill(0.75f);
            setMachineSpeed(1.5f);
        } else {
            setFill(1.0f);
            setMachineSpeed(2.0f);
        }
        // Tested after the chain above, because 1.8 also falls into its last branch; the values
        // set there are overwritten here.
        if (runSpeed > kRunSpeedTop) {
            runSpeed = 1.0f;
            setMachineSpeed(1.0f);
            setFill(0.25f);
        }
    }
    if (DetectActions* pet = myCharacterDetectActions.get()) pet->StopStar();
    GymAnim("Run", kGymActivitySeconds, runSpeed);
}

// Has three cases: already walking or running, starting from rest, and pressed again during the
// cheer. The first two make a new routine with their own wait, and the shared end of the method
// starts it under the gym's name.
void AnimationHandler::GymAnim(const std::string& anim, float animLength, float animSpeed) {
    auto* clips = myCharacter ? myCharacter->getComponent<ph::ClipPlayer>() : nullptr;
    if (clips && (clips->isPlaying("Walk") || clips->isPlaying("Run"))) {
        // Already on the treadmill: the new clip and counter start at once.
        gymRoutine = GymAnimPlay(anim, animLength, animSpeed, kGymOnTheMoveWait);
    } else if (!clips || !clips->isPlaying("Success")) {
        // From rest: a cheer while the treadmill slides in under the pet.
        if (clips) clips->play("Success");
        checkplayer();
        if (ph::StateMachine* machine = playerAnim.get()) machine->play("idle");
        if (SoundSetting::playsSound()) {
            setMachineSpeed(1.0f);
            if (InGameSoundManager* sounds = InGameSoundManager::_instance.get())
                playOnSoundSource(sounds->yippee, false);
        }
        gymRoutine = GymAnimPlay(anim, animLength, animSpeed, kCheerSeconds);
        if (ph::GameObject* mill = treadmill.get()) {
            glm::vec3 in = mill->transform().localPosition();
            // Only x changes, so the height and depth set in the scene are kept.
            in.x = 0.0f;
            ph::tweenPosition(*mill, in, kSlideInSeconds);
        }
    }
    // While the cheer plays no new routine is made: the pending one is started a second time,
    // which makes it act now with the clip of the first press.
    if (DetectActions* pet = myCharacterDetectActions.get()) pet->StopStar();
    setShown(speedGauge, true);
    startGymRoutine();
    // Also cancels the return left from an earlier press. GymAnimPlay schedules a new one after
    // its wait, so the pet does not drop to idle in between.
    StopRecording();
}

// The second half of GymAnim, after the wait. The clip name is a copy because the caller's string
// may be gone when the coroutine resumes.
ph::Routine AnimationHandler::GymAnimPlay(std::string anim, float animLength, float animSpeed, float waitTime) {
    co_await ph::seconds(waitTime);
    if (ph::GameObject* display = treadmillCounter.get()) {
        display->setActive(true);
        if (auto* counter = display->getComponent<MyCounter>()) counter->StartCounter();
    }
    if (ph::GameObject* pet = myCharacter.get())
        if (auto* clips = pet->getComponent<ph::ClipPlayer>()) {
            clips->play(anim);
            clips->setSpeed(anim, animSpeed);
        }
    cancelInvoke("RevertToIdle");
    cancelInvoke("RemoveSlap");
    // Counted from here, not from the press: a start from rest ends about 1 + 11 = 12 s after the
    // press, and each later press starts the 11 s over.
    invoke("RevertToIdle", animLength);
    // A start from rest waits 1 s and starts the looping gym sound. A press on the move waits
    // 0.001 s, so a sound already playing goes on without a restart.
    if (waitTime > kGymSoundAfterWait && SoundSetting::playsSound()) {
        if (ph::AudioSource* source = soundSource_.get()) source->stop();
        if (InGameSoundManager* sounds = InGameSoundManager::_instance.get())
            playOnSoundSource(sounds->gym, true);
    }
}

ph::Routine AnimationHandler::waitrun() {
    co_await ph::seconds(1.0f);
    // Looked up after the wait, as the pet may have changed during that second.
    checkplayer();
    if (ph::StateMachine* machine = playerAnim.get()) machine->play("run");
}

void AnimationHandler::Trampoline() {
    // A press during a run is ignored, since it would reset the jump count and launch the pet a
    // second time.
    if (trampolineActive || PopupPanel::popupPanelActive) return;
    if (DetectActions* pet = myCharacterDetectActions.get()) pet->StopStar();
    setShown(fartButton, false);
    setShown(danceButton, false);
    countOfJump = 0;
    if (ph::GameObject* bed = trampoline.get()) {
        glm::vec3 in = bed->transform().localPosition();
        in.x = 0.0f;
        ph::tweenPosition(*bed, in, kSlideInSeconds);
    }
    playgroundRoutine = PlayGroundAnimPlay();
    stopSoundSource();
    // Started under its name so that RemoveTrampoline and PlayAnim can stop it while the launch is
    // still pending.
    startRoutine(kPlaygroundRoutine, playgroundRoutine);
    if (ph::GameObject* pet = myCharacter.get())
        if (auto* clips = pet->getComponent<ph::ClipPlayer>()) clips->play("Idle");
    StopRecording();
    trampolineActive = true;
}

// Launches the pet once the trampoline is in place. From then on watchJump in update follows the
// flight, and this coroutine is finished.
ph::Routine AnimationHandler::PlayGroundAnimPlay() {
    co_await ph::seconds(kLaunchDelay);
    // Read after the wait rather than before it, because the pet can be taken away while the
    // trampoline slides in.
    ph::GameObject* pet = myCharacter.get();
    if (!pet) co_return;
    if (auto* colliders = pet->getComponent<MyColliders>())
        if (ph::BoxCollider* landing = colliders->body.get()) landing->setEnabled(true);
    if (auto* body = pet->getComponent<ph::Rigidbody>()) {
        // Straight up and down: only the height is free.
        body->setConstraints(ph::RigidbodyConstraints::FreezePositionX | ph::RigidbodyConstraints::FreezePositionZ |
                             ph::RigidbodyConstraints::FreezeRotation);
        body->addForce(kLaunchForce);
    }
    if (SoundSetting::playsSound())
        if (InGameSoundManager* sounds = InGameSoundManager::_instance.get())
            playOnSoundSource(sounds->jump, false);
    if (auto* clips = pet->getComponent<ph::ClipPlayer>()) clips->play("Jump");
    // Arms watchJump to count one fall; it clears the flag when the pet starts down.
    isJumping = true;
    if (ph::GameObject* bed = trampoline.get())
        if (auto* mat = bed->getComponent<ph::ClipPlayer>()) mat->play();
    // The jump ends by its count of falls and not by time, so a scheduled return must not break it
    // off.
    cancelInvoke("RevertToIdle");
    cancelInvoke("RemoveSlap");
}

// Does not go through PlayAnim and schedules no return, so the looping music plays until something
// else stops the sound source. While the toothbrush is showing, the press only resets the
// machine's speed and empties the gauge.
void AnimationHandler::Dance() {
    checkplayer();
    setMachineSpeed(1.0f);
    if (isInLoo || PopupPanel::popupPanelActive) return;
    const bool brushing = brush && brush->activeInHierarchy();
    if (!brushing) {
        if (ph::StateMachine* machine = playerAnim.get()) machine->play("Dance");
        if (SoundSetting::playsSound())
            if (InGameSoundManager* sounds = InGameSoundManager::_instance.get())
                playOnSoundSource(sounds->dance, true);
        countFartOrDance();
    }
    setFill(0.0f);
}

// ---- Activity teardown

void AnimationHandler::RemoveTreadmill() {
    // Can be called when the treadmill is already away, as RevertToIdle does: it then slides to
    // the place where it stands.
    if (ph::GameObject* mill = treadmill.get()) {
        glm::vec3 out = mill->transform().localPosition();
        out.x = kTreadmillOutX;
        ph::tweenPosition(*mill, out, kSlideOutSeconds);
    }
    // Also stops a routine still waiting out the cheer, so no walk or run begins after the
    // treadmill has left.
    if (gymRoutine.valid()) stopRoutine(kGymRoutine);
    setShown(speedGauge, false);
    if (ph::GameObject* display = treadmillCounter.get()) {
        display->setActive(false);
        if (auto* counter = display->getComponent<MyCounter>()) counter->StopCounter();
    }
}

// Leaves trampolineActive as it is, because the pet may still be in the air.
// BringBackCharacterToNormalAfterJump and CharacterSelection clear it.
void AnimationHandler::RemoveTrampoline() {
    ph::GameObject* bed = trampoline.get();
    if (!bed) return;
    glm::vec3 out = bed->transform().localPosition();
    out.x = kTrampolineOutX;
    ph::tweenPosition(*bed, out, kSlideOutSeconds);
    // Stops a launch that is still waiting for the trampoline to arrive.
    if (playgroundRoutine.valid()) stopRoutine(kPlaygroundRoutine);
}

void AnimationHandler::BringBackCharacterToNormalAfterJump() {
    // Reset at once, since watchJump would otherwise find the run complete and call this method
    // again on the next frame.
    countOfJump = 0;
    if (ph::GameObject* pet = myCharacter.get()) {
        // Takes back the free height given for the jump, so the pet stays where the next line puts
        // it.
        if (auto* body = pet->getComponent<ph::Rigidbody>()) body->setConstraints(ph::RigidbodyConstraints::FreezeAll);
        pet->transform().setPosition(characterPosInPlayground);
    }
    if (Characters::current == Characters::Cat) {
        setShown(fartButton, true);
        setShown(danceButton, true);
    }
    trampolineActive = false;
    // Last, so that the pet is in its place when the idle clip starts and suspendActions is
    // cleared.
    RevertToIdle();
}

// Called each frame with a pet present. The turn from rising to falling shows as a negative
// vertical speed while "Jump" plays; it is counted once, because the clip changes to "Fall" and
// isJumping is cleared.
void AnimationHandler::watchJump() {
    ph::GameObject* pet = myCharacter.get();
    auto* clips = pet->getComponent<ph::ClipPlayer>();
    auto* body = pet->getComponent<ph::Rigidbody>();
    const bool falling = body && body->velocity().y < 0.0f;
    if (clips && clips->isPlaying("Jump") && falling && isJumping) {
        ++countOfJump;
        clips->play("Fall");
        isJumping = false;
        // On the fifth fall the trampoline slides away under the pet. The branch below then
        // catches it on a later frame, once it is less than 0.5 above its standing height: with a
        // standing height of 1, below 1.5.
        if (countOfJump >= kJumpsPerRun) RemoveTrampoline();
    } else if (countOfJump >= kJumpsPerRun &&
               pet->transform().position().y < characterPosInPlayground.y + kLandingMargin) {
        BringBackCharacterToNormalAfterJump();
    }
}

// ---- Helpers

void AnimationHandler::stopSoundSource() {
    // The loop flag is cleared as well, because playEffect does not set it and a short effect
    // would otherwise repeat after the gym or dance music.
    if (ph::AudioSource* source = soundSource_.get()) {
        source->setLoop(false);
        source->stop();
    }
}

void AnimationHandler::startGymRoutine() {
    if (gymRoutine.valid()) startRoutine(kGymRoutine, gymRoutine);
}

// The speed stays on the machine until it is set again, which is why the other cues begin by
// putting it back to 1.
void AnimationHandler::setMachineSpeed(float speed) {
    if (ph::StateMachine* machine = playerAnim.get()) machine->setSpeed(speed);
}

// Does not look at the sound setting; its callers test SoundSetting::playsSound first. A missing
// clip leaves whatever is playing untouched.
void AnimationHandler::playOnSoundSource(const ph::AudioClipPtr& clip, bool loop) {
    ph::AudioSource* source = soundSource_.get();
    if (!source || !clip) return;
    source->setLoop(loop);
    source->setClip(clip);
    source->play();
}

void AnimationHandler::setFill(float amount) {
    if (ph::SpriteWidget* gauge = runFillSprite.get()) gauge->fillAmount = amount;
}

void AnimationHandler::setShown(const ph::Handle<ph::GameObject>& object, bool shown) {
    if (ph::GameObject* o = object.get()) o->setActive(shown);
}

void AnimationHandler::hideTowel() {
    if (DetectActions* pet = myCharacterDetectActions.get()) setShown(pet->myTowel, false);
}

// The advert comes on every third call: with count at 0, 1, 2, 3 it shows at 0 and 3. The count is
// shared by farts and dances and goes up even when there is no advert service.
void AnimationHandler::countFartOrDance() {
    if (count % 3 == 0)
        if (remoteAds* ads = remoteAds::Instance()) ads->showInterr();
    ++count;
}

// False if the pet is gone, is marked for destruction or is no longer the current one. Delayed
// steps ask this before they touch the pet.
bool AnimationHandler::stillThePet(const ph::Handle<ph::GameObject>& scheduledFor) const {
    const ph::GameObject* pet = scheduledFor.get();
    return pet && !pet->destroyMarked() && pet == myCharacter.get();
}

// Tests the sound setting itself, unlike playOnSoundSource, and leaves the loop flag as it finds
// it, so a looping sound should be ended with stopSoundSource first.
void AnimationHandler::playEffect(const ph::AudioClipPtr& clip) {
    ph::AudioSource* source = soundSource_.get();
    if (!SoundSetting::playsSound() || !source || !clip) return;
    source->setClip(clip);
    source->play();
}

}  // namespace game
