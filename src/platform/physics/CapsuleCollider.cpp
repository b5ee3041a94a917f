/*
 * Adds the capsule's radius, height and axis to the fields of Collider.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Fields.h"

namespace ph {

void CapsuleCollider::fields(Fields& f) {
    Collider::fields(f);
    f("radius", radius)("height", height)("direction", direction);
}

}  // namespace ph
