#pragma once
#include <functional>
#include <utility>

#include "platform/core/Fields.h"

namespace ph {

/// Runs `check` on `self` once the whole tree being loaded exists and its references are
/// resolved, so that a field can be checked against the objects around its component (track
/// paths, the clips of a player). Errors it reports name the field's file, object and field.
void checkOnceBuilt(FieldReadContext& ctx, const GameObject& self, std::function<void(GameObject&)> check);

}  // namespace ph
