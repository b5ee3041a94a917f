/*
 * Runs the main menu: start prepares the sound setting and music, and the buttons, reached by name
 * through the method table, open scenes or panels. Apart from the sound button, the menu's button
 * handlers and its back key ask the same guard, so an open panel blocks them together. Scene
 * changes go through LoadLevel, and the sound button's look is refreshed from the stored setting
 * after each change.
 */
#include "shell/MainScene.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/widgets/Button.h"
#include "shell/Guards.h"
#include "shell/LoadALevel.h"
#include "shell/SoundSetting.h"

namespace game {

ph::Handle<MainScene> MainScene::_instance;

void MainScene::fields(ph::Fields& f) {
    f("loaderPanel", loaderPanel)("panelScript", panelScript)("popUpPanel", popUpPanel)("soundSprite", soundSprite)(
        "instructionsPanel", instructionsPanel);
}

void MainScene::methods(ph::MethodTable& m) {
    m.add("Play", &MainScene::Play)
        .add("AugmentedReality", &MainScene::AugmentedReality)
        .add("InstructionsOFAugmented", &MainScene::InstructionsOFAugmented)
        .add("Sound", &MainScene::Sound);
}

void MainScene::start() {
    _instance = this;
    ph::AudioListener::setVolume(1.0f);
    ph::Screen::setOrientation(ph::ScreenOrientation::Portrait);
    // Must come before playsSound: an absent key reads 0, which would leave a first run silent.
    SoundSetting::createIfAbsent();
    if (SoundSetting::playsSound())
        if (ph::AudioSource* source = music()) source->play();
    RefreshSoundSprites();
}

void MainScene::update() {
    // The panels come after the menu in the scene, so a back key that closes one of them this
    // frame still finds its flag up here and does not quit.
    if (ph::Input::backKeyDown() && Guards::mainMenuButtons()) ph::Application::quit();
}

void MainScene::Play() {
    if (Guards::mainMenuButtons()) LoadLevel("MainRoom");
}

void MainScene::AugmentedReality() {
    if (Guards::mainMenuButtons()) LoadLevel("VirtualReality");
}

void MainScene::InstructionsOFAugmented() {
    if (!Guards::mainMenuButtons()) return;
    if (ph::GameObject* panel = instructionsPanel.get()) panel->setActive(true);
}

void MainScene::Sound() {
    // Uses the looser guard, so the sound can still be switched while a popup or the rating prompt
    // is up.
    if (!Guards::mainMenuSound()) return;
    const bool nowOn = SoundSetting::toggle() == 1;
    if (ph::AudioSource* source = music()) {
        if (nowOn) source->play();
        else source->stop();
    }
    RefreshSoundSprites();
}

void MainScene::ActivatePopup(const std::string& myText, bool okCancelTrue) {
    panelScript->ActivatePopup(myText, okCancelTrue);
}

// The routine belongs to this menu and ends with it. Its first step raises loaderActive through
// the panel, so a second press on a scene button is refused by the guard.
void MainScene::LoadLevel(const char* sceneName) { startRoutine(LoadALevel(loaderPanel, sceneName)); }

void MainScene::RefreshSoundSprites() {
    ph::SpriteWidget* sprite = soundSprite.get();
    if (!sprite) return;
    const std::string name = SoundSetting::buttonSprite();
    sprite->sprite = name;
    // The button keeps a sprite name for each of its states, so all four are replaced; otherwise a
    // later hover or press could bring back the old picture.
    if (auto* button = sprite->gameObject().getComponent<ph::Button>()) {
        button->normalSprite = name;
        button->hoverSprite = name;
        button->pressedSprite = name;
        button->disabledSprite = name;
    }
}

ph::AudioSource* MainScene::music() const { return gameObject().getComponent<ph::AudioSource>(); }

}  // namespace game
