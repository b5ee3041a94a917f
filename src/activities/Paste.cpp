/*
 * Binds the spot's collider to its authored field name, "myCollider".
 */
#include "activities/Paste.h"

#include "platform/core/Fields.h"
#include "platform/physics/BoxCollider.h"

namespace game {

void Paste::fields(ph::Fields& f) { f("myCollider", myCollider); }

}  // namespace game
