/*
 * Runs the TV's letters as a two-state switch. A tap goes to StartCounter or StopCounter depending
 * on startCounter, and update advances the counter only while that flag is set. The screen text
 * and the run tune are both reached through myMesh, so with an empty handle a run still counts but
 * is blank and silent.
 */
#include "rooms/TvAlphabets.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/TweenScale.h"
#include "shell/Guards.h"
#include "shell/SoundSetting.h"

namespace game {

ph::Handle<TvAlphabets> TvAlphabets::instance;

namespace {

constexpr int32_t kLetters = 26;
constexpr float kLetterSeconds = 0.8f;
// The letters' resting turn about the vertical once the wobble is over; the set is authored
// turned so that this faces the child.
constexpr glm::vec3 kSquaredUp{0.0f, 39.0f, 0.0f};
const char* const kEnd = "Hi!";

// Counts from 1: 1 gives "A" and 26 gives "Z" ('A' + 25). Anything outside that range, such as the
// 27 that ends a run, gives "Hi!".
std::string letter(int32_t counter) {
    if (counter < 1 || counter > kLetters) return kEnd;
    return std::string(1, static_cast<char>('A' + counter - 1));
}

}  // namespace

void TvAlphabets::fields(ph::Fields& f) { f("myMesh", myMesh); }

void TvAlphabets::awake() { instance = this; }

void TvAlphabets::onMouseDown() {
    if (!Guards::tvTap()) return;
    if (!once) {
        endWobble();
        once = true;
    }
    if (startCounter) {
        StopCounter();
        return;
    }
    if (SoundSetting::playsSound())
        if (auto* click = gameObject().getComponent<ph::AudioSource>()) click->play();
    StartCounter();
}

void TvAlphabets::update() {
    if (!startCounter) return;
    // Summed in single precision frame by frame: at 60 frames a second 48 frames fall just short
    // of 0.8 s, so each letter stays 49 frames.
    timer += ph::Time::deltaTime();
    if (timer < kLetterSeconds) return;
    // Dropping the overshoot means a long frame moves on by one letter at most, so none is
    // skipped.
    timer = 0.0f;
    ++counter;
    if (counter > kLetters) {
        StopCounter();
        if (ph::AudioSource* tune = runSound()) tune->stop();
    }
    charVal = letter(counter);
    show(charVal);
}

void TvAlphabets::StartCounter() {
    timer = 0.0f;
    counter = 1;
    show(letter(counter));
    startCounter = true;
    if (ph::AudioSource* tune = runSound()) {
        // The tune plays even with sound off, at volume 0. The setting is read here once per run.
        tune->setVolume(SoundSetting::showsOn() ? 1.0f : 0.0f);
        tune->play();
    }
}

void TvAlphabets::StopCounter() {
    startCounter = false;
    if (ph::AudioSource* tune = runSound()) tune->stop();
    show(kEnd);
}

ph::AudioSource* TvAlphabets::runSound() const {
    ph::TextMesh* text = myMesh.get();
    return text ? text->gameObject().getComponent<ph::AudioSource>() : nullptr;
}

void TvAlphabets::endWobble() {
    ph::TextMesh* text = myMesh.get();
    if (!text) return;
    ph::GameObject& letters = text->gameObject();
    // Both tweens go before the pose is written, since a running tween would overwrite the
    // rotation and scale set below.
    if (auto* turn = letters.getComponent<ph::TweenRotation>()) turn->remove();
    if (auto* pulse = letters.getComponent<ph::TweenScale>()) pulse->remove();
    letters.transform().setLocalEulerAngles(kSquaredUp);
    letters.transform().setLocalScale(glm::vec3(1.0f));
}

void TvAlphabets::show(const std::string& text) {
    if (ph::TextMesh* mesh = myMesh.get()) mesh->setText(text);
}

}  // namespace game
