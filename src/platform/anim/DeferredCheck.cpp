#include "platform/anim/DeferredCheck.h"

#include "platform/core/Json.h"

namespace ph {

void checkOnceBuilt(FieldReadContext& ctx, const GameObject& self, std::function<void(GameObject&)> check) {
    // The portable form of a reference (an object id) resolves in every scope the loader knows.
    Value ref = Value::object();
    ref["$id"] = Value::array({self.id().index, self.id().generation});
    ctx.deferReference(ref, std::move(check));
}

}  // namespace ph
