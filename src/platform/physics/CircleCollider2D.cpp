/*
 * Adds the circle's radius to the fields all 2D colliders share.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/core/Fields.h"

namespace ph {

void CircleCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    f("radius", radius);
}

}  // namespace ph
