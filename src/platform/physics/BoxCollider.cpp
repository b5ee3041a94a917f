/*
 * Lists the box's size after the fields of the base collider.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Fields.h"

namespace ph {

void BoxCollider::fields(Fields& f) {
    Collider::fields(f);
    f("size", size);
}

}  // namespace ph
