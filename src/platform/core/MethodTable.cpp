#include "platform/core/MethodTable.h"

namespace ph {

const MethodTable::Call* MethodTable::findCall(std::string_view name) const {
    auto it = calls_.find(std::string(name));
    return it == calls_.end() ? nullptr : &it->second;
}

const MethodTable::RoutineFactory* MethodTable::findRoutine(std::string_view name) const {
    auto it = routines_.find(std::string(name));
    return it == routines_.end() ? nullptr : &it->second;
}

}  // namespace ph

#include "platform/core/Engine.h"

namespace ph {

GameObject* resolveObjectArgument(const Value& v) {
    if (!v.is_string()) return nullptr;
    return Engine::get().world().findByPath(v.get<std::string>());
}

}  // namespace ph
