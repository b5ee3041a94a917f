#pragma once
#include <functional>
#include <utility>

#include "platform/core/Fields.h"

namespace ph {

/// Runs `check` on `self` once the whole tree being loaded exists and its references are
/// resolved, so that a field can be checked against the objects around its component (track
/// paths, the clips of a player). Errors it reports name the field's file, object and field;
/// keep ": " out of their text, the loader uses it to re-locate them.
inline void checkOnceBuilt(FieldReadContext& ctx, const GameObject& self, std::function<void(GameObject&)> check) {
    // The portable form of a reference (an object id) resolves in every scope the loader knows.
    ctx.deferReference(Value{{"$id", Value::array({self.id().index, self.id().generation})}}, std::move(check));
}

}  // namespace ph
