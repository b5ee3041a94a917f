/*
 * Polls DinoMove::chaseRunning() every frame and gives the button the opposite; without a live
 * DinoMove the button keeps its last state.
 */
#include "largepet/DinoButton.h"

#include "largepet/DinoMove.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Button.h"

namespace game {

void DinoButton::update() {
    auto* button = gameObject().getComponent<ph::Button>();
    const DinoMove* scene = DinoMove::_instance.get();
    if (!button || !scene) return;
    button->interactable = !scene->chaseRunning();
}

}  // namespace game
