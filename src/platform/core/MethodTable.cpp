/*
 * Looks up methods registered by name and turns a binding's JSON argument into the type the method
 * takes. A value of the wrong kind gives an empty result (null, false, 0 or an empty string)
 * instead of an error, so the method is still called.
 */
#include "platform/core/MethodTable.h"

#include "platform/core/Json.h"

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

bool flagArgument(const Value& v) {
    return v.is_boolean() ? v.get<bool>() : (v.is_number() ? v.get<double>() != 0.0 : false);
}

template <class T>
T numberArgument(const Value& v) {
    // For int, 3.7 fits and becomes 3, while 3000000000 does not and gives 0.
    return fitsIn<T>(v) ? v.get<T>() : T{};
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here.
template signed char numberArgument(const Value&);
template unsigned char numberArgument(const Value&);
template short numberArgument(const Value&);
template unsigned short numberArgument(const Value&);
template int numberArgument(const Value&);
template unsigned numberArgument(const Value&);
template long numberArgument(const Value&);
template unsigned long numberArgument(const Value&);
template long long numberArgument(const Value&);
template unsigned long long numberArgument(const Value&);
template float numberArgument(const Value&);
template double numberArgument(const Value&);

std::string textArgument(const Value& v) { return v.is_string() ? v.get<std::string>() : std::string{}; }

}  // namespace ph
