/*
 * Destroys the whole object of an entering collider, not the collider alone.
 */
#include "activities/PasteRemoval.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"

namespace game {

void PasteRemoval::onTriggerEnter2D(ph::Collider2D& other) { ph::Engine::get().world().destroy(other.gameObject()); }

}  // namespace game
