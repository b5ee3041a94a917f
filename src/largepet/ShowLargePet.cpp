/*
 * Takes the pet from DinoMove on the first update and makes it visible and touchable, once.
 */
#include "largepet/ShowLargePet.h"

#include "largepet/DinoMove.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace game {

void ShowLargePet::update() {
    if (shown_) return;
    // Set before the lookup, so the single try is spent even when no pet is found.
    shown_ = true;
    const DinoMove* scene = DinoMove::_instance.get();
    ph::GameObject* pet = scene ? scene->pet() : nullptr;
    if (!pet) return;
    for (ph::Renderer* r : pet->getComponentsInChildren<ph::Renderer>(true)) r->setEnabled(true);
    for (ph::Collider* c : pet->getComponentsInChildren<ph::Collider>(true)) c->setEnabled(true);
}

}  // namespace game
