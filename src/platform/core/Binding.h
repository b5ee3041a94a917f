#pragma once
#include <string>

#include "platform/core/Fields.h"

namespace ph {

class Behaviour;

/// A call from content to a named method: {"target": PATH, "method": NAME, "arg": VALUE}.
/// It calls the first behaviour on the target that has the method (in component order).
struct Binding {
    Handle<GameObject> target;
    std::string method;
    Value arg;

    /// The behaviour that will receive the call, or nullptr.
    [[nodiscard]] Behaviour* receiver() const;
    /// Makes the call; false (and one log line) when the target or the method is missing.
    bool call() const;
};

template <>
struct FieldTraits<Binding> {
    static void read(const Value& v, Binding& out, FieldReadContext& ctx);
    static Value write(const Binding& b, FieldWriteContext& ctx);
};

}  // namespace ph
