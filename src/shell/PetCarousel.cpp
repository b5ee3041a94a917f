/*
 * Finds the room's carousel, even a hidden one, and shows it.
 */
#include "shell/PetCarousel.h"

#include "platform/core/Engine.h"

namespace game {

bool PetCarousel::openInRoom() {
    PetCarousel* carousel = ph::Engine::get().world().findComponent<PetCarousel>(true);
    return carousel && carousel->show();
}

}  // namespace game
