/*
 * Lists the rectangle's size after the fields of the base collider.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Fields.h"

namespace ph {

void BoxCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    f("size", size);
}

}  // namespace ph
