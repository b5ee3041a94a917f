/*
 * Mirrors the loading panel's enabled state in loaderActive and moves its bar, unless asyncLoad
 * hands the bar to the loading routine.
 */
#include "shell/LoaderPanel.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

bool LoaderPanel::loaderActive = false;
bool LoaderPanel::asyncLoad = false;

void LoaderPanel::fields(ph::Fields& f) { f("myFillingSprite", myFillingSprite); }

void LoaderPanel::onEnable() {
    loaderActive = true;
    setFill(0.0f);
}

void LoaderPanel::update() {
    if (asyncLoad) return;  // the loading routine sets the bar
    ph::SpriteWidget* bar = myFillingSprite.get();
    if (!bar) return;
    // The fill grows by 1 per second of game time: from 0.99, a frame of 0.016 s gives 1.006, past
    // 0.998, so the bar restarts at 0.
    bar->fillAmount += ph::Time::deltaTime();
    if (bar->fillAmount >= kWrapAt) bar->fillAmount = 0.0f;
}

void LoaderPanel::onDisable() { loaderActive = false; }

void LoaderPanel::setFill(float amount) {
    if (ph::SpriteWidget* bar = myFillingSprite.get()) bar->fillAmount = amount;
}

}  // namespace game
