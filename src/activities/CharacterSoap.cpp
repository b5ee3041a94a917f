/*
 * Makes the last list to awake globally reachable and scans it for enabled sprites.
 */
#include "activities/CharacterSoap.h"

#include "platform/render/SpriteRenderer.h"

namespace game {

ph::Handle<CharacterSoap> CharacterSoap::_instance;

void CharacterSoap::awake() { _instance = this; }

bool CharacterSoap::anySpotShown() const {
    for (const auto& spot : mySoap)
        if (const ph::SpriteRenderer* sprite = spot.get(); sprite && sprite->enabled()) return true;
    // An empty list ends here too.
    return false;
}

}  // namespace game
