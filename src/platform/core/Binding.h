#pragma once
#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace ph {

class Behaviour;

/// A call from content to a named method: {"target": PATH, "method": NAME, "arg": VALUE}.
/// It calls the first behaviour on the target that has the method (in component order).
struct Binding {
    Handle<GameObject> target;
    std::string method;
    std::shared_ptr<const Value> arg;  ///< none: the method is called with null

    /// The behaviour that will receive the call, or nullptr.
    [[nodiscard]] Behaviour* receiver() const;
    /// Makes the call; false (and one log line) when the target or the method is missing.
    bool call() const;
};

template <>
struct FieldTraits<Binding> {
    static void read(const Value& v, Binding& out, FieldReadContext& ctx);
    static void write(const Binding& b, Value& out, FieldWriteContext& ctx);
};

}  // namespace ph
