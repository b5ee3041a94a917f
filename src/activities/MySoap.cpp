/*
 * Prepares a pet's foam spots for washing: the sprites are listed both here and in CharacterSoap,
 * whose list the shower walks, and each Paste keeps the collider that ObjectMotion enables when
 * its spot is washed off.
 */
#include "activities/MySoap.h"

#include "activities/CharacterSoap.h"
#include "activities/Paste.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void MySoap::start() {
    if (ph::Engine::get().scenes().activeSceneName() != "BathRoom") {
        ph::Engine::get().world().destroy(gameObject());
        return;
    }
    CharacterSoap* list = CharacterSoap::_instance.get();
    for (ph::SpriteRenderer* sprite : gameObject().getComponentsInChildren<ph::SpriteRenderer>(true)) {
        mySoap.emplace_back(sprite);
        if (list) list->mySoap.emplace_back(sprite);
        ph::GameObject& spot = sprite->gameObject();
        spot.addComponent<Paste>()->myCollider = spot.getComponent<ph::BoxCollider>();
        // Nested sprites turn up in this same search, so children hidden along with their parent
        // arrive already disabled; they are registered above before being skipped.
        if (!sprite->enabled()) continue;
        sprite->setEnabled(false);
        if (spot.childCount() > 0) showSprites(spot, false);
    }
}

void MySoap::showSprites(ph::GameObject& spot, bool shown) {
    for (ph::SpriteRenderer* sprite : spot.getComponentsInChildren<ph::SpriteRenderer>(true)) sprite->setEnabled(shown);
}

}  // namespace game
