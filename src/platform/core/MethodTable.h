#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace ph {

class Behaviour;
class GameObject;

/// The methods a behaviour type offers by name: to scheduled calls ("RevertToIdle"), to
/// button bindings in scene files (with an optional argument) and to routines started by name.
class MethodTable {
public:
    using Call = std::function<void(Behaviour&, const Value& arg)>;
    using RoutineFactory = std::function<Routine(Behaviour&, const Value& arg)>;

    /// Registers `void T::fn()` or `void T::fn(A)` for A = int, float, bool, string, GameObject*.
    template <class T, class R, class... A>
    MethodTable& add(const std::string& name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods callable by name take at most one argument");
        if constexpr (std::is_same_v<R, Routine>) {
            routines_[name] = [fn](Behaviour& b, const Value& arg) {
                return callWith<T>(b, fn, arg);
            };
        } else {
            calls_[name] = [fn](Behaviour& b, const Value& arg) { callWith<T>(b, fn, arg); };
        }
        return *this;
    }

    [[nodiscard]] const Call* findCall(std::string_view name) const;
    [[nodiscard]] const RoutineFactory* findRoutine(std::string_view name) const;
    [[nodiscard]] bool has(std::string_view name) const { return findCall(name) || findRoutine(name); }

private:
    template <class A>
    static std::decay_t<A> argAs(const Value& v);

    template <class T, class R, class... A>
    static R callWith(Behaviour& b, R (T::*fn)(A...), const Value& arg) {
        T& self = static_cast<T&>(b);
        if constexpr (sizeof...(A) == 0) {
            (void)arg;
            return (self.*fn)();
        } else {
            return (self.*fn)(argAs<A...>(arg));
        }
    }

    std::unordered_map<std::string, Call> calls_;
    std::unordered_map<std::string, RoutineFactory> routines_;
};

/// Resolves a binding argument written as an object path in the scene (see Bindings).
GameObject* resolveObjectArgument(const Value& v);
/// A binding argument as a flag: true or false, or a number other than 0.
bool flagArgument(const Value& v);
/// A binding argument as a number of type T; a number T cannot hold (or no number) counts as 0.
template <class T>
T numberArgument(const Value& v);
/// A binding argument as text ("" when it is none).
std::string textArgument(const Value& v);

template <class A>
std::decay_t<A> MethodTable::argAs(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, GameObject*>) {
        return resolveObjectArgument(v);
    } else if constexpr (std::is_same_v<D, bool>) {
        return flagArgument(v);
    } else if constexpr (std::is_arithmetic_v<D>) {
        return numberArgument<D>(v);
    } else if constexpr (std::is_same_v<D, std::string>) {
        return textArgument(v);
    } else {
        static_assert(sizeof(D) == 0, "unsupported argument type for a method callable by name");
    }
}

}  // namespace ph
