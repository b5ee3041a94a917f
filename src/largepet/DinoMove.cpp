/*
 * Runs the dinosaur chase as a small state machine driven by update(). start() makes the pet, or
 * keeps the authored one, and hides it in place. Dino() activates the dinosaur, and that active
 * state is itself the mark of a running chase: chase() moves both until dinoGone() switches the
 * dinosaur off and schedules TurtleBack(), which sets bringTurtleBack for the walk home.
 * ResetAll() puts the pet and the dinosaur back from whichever state they are in.
 */
#include "largepet/DinoMove.h"

#include <glm/vec3.hpp>

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "shell/Characters.h"
#include "shell/InGameSoundManager.h"
#include "shell/SoundSetting.h"

namespace game {

ph::Handle<DinoMove> DinoMove::_instance;

namespace {

// The pet's place, facing the child, and its size (local to characterParent).
constexpr glm::vec3 kHome{-12.3f, 10.0f, -15.0f};
constexpr glm::vec3 kFacingChild{0.0f, 180.0f, 0.0f};
constexpr glm::vec3 kRunningAway{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kPetScale{5.0f, 5.0f, 5.0f};
// The chase, in units a second of game time.
constexpr float kRunSpeed = 15.0f;
// From home at z -15 the pet is at about 56 when the dinosaur leaves, so it gets this far only if
// the chase starts above about z -11.
constexpr float kFarthest = 60.0f;
constexpr float kWalkBackSpeed = 10.0f;
constexpr float kDinoStart = 41.0f;
constexpr float kDinoSpeed = 15.0f;
// From 41 to -30 is 71 units, which at 15 a second makes a chase of about 4.7 s.
constexpr float kDinoGone = -30.0f;

void stop(const ph::AudioSourceRef& source) {
    if (ph::AudioSource* s = source.get()) s->stop();
}

void play(const ph::AudioSourceRef& source) {
    if (ph::AudioSource* s = source.get()) s->play();
}

}  // namespace

void DinoMove::fields(ph::Fields& f) {
    f("myDino", myDino)("turtle", turtle)("success", success)("dinoRoar", dinoRoar)("dinoWalk", dinoWalk);
    f("turtleScream", turtleScream)("characterParent", characterParent);
}

void DinoMove::methods(ph::MethodTable& m) {
    m.add("Dino", &DinoMove::Dino).add("ResetAll", &DinoMove::ResetAll).add("TurtleBack", &DinoMove::TurtleBack);
}

// ---- Set-up

void DinoMove::start() {
    ph::Screen::setOrientation(ph::ScreenOrientation::LandscapeLeft);
    // Set before the early return, so the dinosaur button and ShowLargePet find the scene even
    // when it has no pet.
    _instance = this;
    createPet();
    ph::GameObject* large = pet();
    if (!large) {
        ph::Engine::get().log().debug("DinoMove: no large pet to show; the scene runs without one");
        return;
    }
    placeAndHidePet(*large);
}

void DinoMove::createPet() {
    const int32_t number = Characters::takeStoredCharacter();
    const std::optional<std::string> name = Characters::largePetTemplate(number);
    if (!name) return;  // the authored pet stays
    ph::Engine& engine = ph::Engine::get();
    std::string missing;
    // The template is looked up first, so a missing one is logged with its reason and the authored
    // pet stays in `turtle`.
    if (!engine.content().templ(*name, missing)) {
        engine.log().debug("DinoMove: no template \"" + *name + "\": " + missing);
        return;
    }
    if (ph::GameObject* made = engine.scenes().instantiate(*name)) turtle = made;
}

void DinoMove::placeAndHidePet(ph::GameObject& large) {
    // The parent comes first because the place, angles and size below are local to it.
    if (ph::GameObject* parent = characterParent.get()) large.setParent(parent, false);
    ph::Transform& t = large.transform();
    t.setLocalPosition(kHome);
    t.setLocalEulerAngles(kFacingChild);
    t.setLocalScale(kPetScale);
    for (ph::Renderer* r : large.getComponentsInChildren<ph::Renderer>(true)) r->setEnabled(false);
    for (ph::Collider* c : large.getComponentsInChildren<ph::Collider>(true)) c->setEnabled(false);
}

void DinoMove::onApplicationPause(bool) { ph::Screen::setOrientation(ph::ScreenOrientation::LandscapeLeft); }

// ---- The chase

bool DinoMove::chaseRunning() const {
    ph::GameObject* dino = myDino.get();
    return dino && dino->activeInHierarchy();
}

void DinoMove::Dino() {
    ph::GameObject* large = pet();
    ph::GameObject* dino = myDino.get();
    if (!large || !dino || chaseRunning()) return;
    // A chase ends any walk back and any cheer still waiting for one: it gets its own cheer and
    // walk back when the dinosaur has gone (otherwise the pet would slide home while cheering).
    bringTurtleBack = false;
    cancelInvoke("TurtleBack");
    ph::Transform& t = large->transform();
    glm::vec3 p = t.localPosition();
    // Only the height goes back to home; x and z stay, so a chase begun during a walk back starts
    // from where the pet is.
    p.y = kHome.y;
    t.setLocalPosition(p);
    dino->setActive(true);
    if (SoundSetting::playsSound()) {
        play(dinoRoar);
        play(dinoWalk);
        play(turtleScream);
        if (ph::AudioSource* own = petSource()) {
            own->stop();
            own->setLoop(false);
        }
    }
    if (ph::ClipPlayer* clips = petClips()) clips->play("Run");
    t.setLocalEulerAngles(kRunningAway);
    ph::Transform& d = dino->transform();
    glm::vec3 at = d.localPosition();
    // The last chase left the dinosaur beyond -30, where chase() would end the new one in its
    // first frame.
    at.x = kDinoStart;
    d.setLocalPosition(at);
}

void DinoMove::update() {
    ph::GameObject* large = pet();
    if (!large) return;
    if (chaseRunning()) {
        chase();
        return;
    }
    if (!bringTurtleBack) return;
    ph::Transform& t = large->transform();
    glm::vec3 p = t.localPosition();
    p.z -= kWalkBackSpeed * ph::Time::deltaTime();
    t.setLocalPosition(p);
    // The pet isn't snapped to home but stops on the first frame past it: at 0.02 s a frame it
    // ends at most 0.2 units beyond.
    if (p.z < kHome.z) {
        bringTurtleBack = false;
        if (ph::ClipPlayer* clips = petClips()) clips->play("Idle");
    }
}

// Needs a pet and a dinosaur: both are used unchecked, and update() calls this only after testing
// for them.
void DinoMove::chase() {
    ph::GameObject& large = *pet();
    ph::Transform& d = myDino->transform();
    glm::vec3 at = d.localPosition();
    at.x -= kDinoSpeed * ph::Time::deltaTime();
    d.setLocalPosition(at);

    ph::Transform& t = large.transform();
    glm::vec3 p = t.localPosition();
    ph::ClipPlayer* clips = petClips();
    // Once "Idle" has replaced "Run" neither branch applies, so the turn happens once and the pet
    // stands still.
    if (p.z < kFarthest) {
        p.z += kRunSpeed * ph::Time::deltaTime();
        t.setLocalPosition(p);
    } else if (clips && clips->isPlaying("Run")) {
        // Far enough: it stops and turns round to watch the dinosaur go.
        clips->play("Idle");
        t.setLocalEulerAngles(kFacingChild);
    }
    if (at.x < kDinoGone) dinoGone(large);
}

void DinoMove::dinoGone(ph::GameObject& large) {
    // This stop and the scream's below don't depend on the sound setting, so sounds begun before
    // it was switched off end too.
    stop(dinoWalk);
    large.transform().setLocalEulerAngles(kFacingChild);
    if (SoundSetting::playsSound()) {
        InGameSoundManager* sounds = InGameSoundManager::_instance.get();
        if (ph::AudioSource* own = petSource(); own && sounds) {
            own->setLoop(false);
            own->setClip(sounds->yippee);
            own->play();
        }
    }
    if (ph::ClipPlayer* clips = petClips()) clips->play("Success");
    stop(turtleScream);
    invoke("TurtleBack", success.length());
    // Switching the dinosaur off ends the chase: from the next frame update() waits for
    // TurtleBack().
    myDino->setActive(false);
}

void DinoMove::TurtleBack() {
    bringTurtleBack = true;
    if (ph::ClipPlayer* clips = petClips()) clips->play("Walk");
}

void DinoMove::ResetAll() {
    if (ph::GameObject* large = pet()) {
        if (ph::ClipPlayer* clips = petClips()) clips->play("Idle");
        ph::Transform& t = large->transform();
        t.setLocalPosition(kHome);
        t.setLocalEulerAngles(kFacingChild);
        if (ph::AudioSource* own = petSource()) {
            own->setLoop(true);
            own->stop();
        }
    }
    // A TurtleBack() still pending after a cheer isn't cancelled; from home the pet then takes one
    // step, say to z -15.2, and goes idle again.
    bringTurtleBack = false;
    if (ph::GameObject* dino = myDino.get()) dino->setActive(false);
    stop(dinoWalk);
    stop(dinoRoar);
}

ph::ClipPlayer* DinoMove::petClips() const {
    ph::GameObject* large = pet();
    return large ? large->getComponent<ph::ClipPlayer>() : nullptr;
}

ph::AudioSource* DinoMove::petSource() const {
    ph::GameObject* large = pet();
    return large ? large->getComponent<ph::AudioSource>() : nullptr;
}

}  // namespace game
