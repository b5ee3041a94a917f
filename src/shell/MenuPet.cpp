#include "shell/MenuPet.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "shell/Characters.h"

namespace game {

void MenuPet::start() {
    // An out-of-range number is reported and replaced by the cat there, as in the rooms.
    const std::optional<std::string> name = Characters::menuTemplate(Characters::takeStoredCharacter());
    if (!name) return;
    if (ph::Engine::get().scenes().instantiate(*name, &gameObject())) shown_ = *name;
}

}  // namespace game
