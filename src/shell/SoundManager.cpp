/*
 * Plays the mini game's three sounds under one switch, isSoundOn, which is read from the settings
 * as the object wakes. The play methods check that switch, so a setting changed later has no
 * effect until SetInitSoundSetting runs again. Starting the music also cuts off the flight and the
 * win jingle.
 */
#include "shell/SoundManager.h"

#include "platform/core/Fields.h"
#include "platform/core/Settings.h"
#include "shell/SettingKeys.h"

namespace game {

ph::Handle<SoundManager> SoundManager::instance;

namespace {

void playSource(const ph::AudioSourceRef& ref) {
    if (ph::AudioSource* s = ref.get()) s->play();
}

void stopSource(const ph::AudioSourceRef& ref) {
    if (ph::AudioSource* s = ref.get()) s->stop();
}

}  // namespace

void SoundManager::fields(ph::Fields& f) {
    f("bgMusic", bgMusic)("birdFly", birdFly)("winState", winState)("isSoundOn", isSoundOn);
}

void SoundManager::awake() {
    instance = this;
    SetInitSoundSetting();
}

void SoundManager::SetInitSoundSetting() {
    const ph::Settings& settings = ph::Settings::get();
    // The hasKey test is needed because an absent key reads 0, the same as off: absent gives on, a
    // stored 0 off, a stored 1 on.
    isSoundOn = !settings.hasKey(keys::Sound) || settings.getInt(keys::Sound) != 0;
    if (isSoundOn) PlayBackgroudMusic();
}

void SoundManager::PlayBackgroudMusic() {
    if (!isSoundOn) return;
    // Everything stops first, so the music starts over from its beginning.
    DeactiveAll();
    ph::AudioSource* music = bgMusic.get();
    if (music && !music->isPlaying()) music->play();
}

void SoundManager::DeactiveAll() {
    stopSource(bgMusic);
    stopSource(birdFly);
    stopSource(winState);
}

void SoundManager::PlayLevelComplete() {
    if (isSoundOn) playSource(winState);
}

void SoundManager::PlayBirdFly() {
    if (isSoundOn) playSource(birdFly);
}

void SoundManager::PlayBirdLand() {
    if (isSoundOn) stopSource(birdFly);
}

}  // namespace game
