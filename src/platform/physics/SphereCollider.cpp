/*
 * Registers the sphere's radius after the base collider's own fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Fields.h"

namespace ph {

void SphereCollider::fields(Fields& f) {
    Collider::fields(f);
    f("radius", radius);
}

}  // namespace ph
