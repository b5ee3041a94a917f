#pragma once
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Fields.h"

namespace ph {

/// Names of an enum's values in content files. Specialise with `kEnabled = true` and a `kValues`
/// table of {name, value}; the first name of a value is the one written back.
template <class E>
struct EnumNames {
    static constexpr bool kEnabled = false;
};

/// Enums with a name table read from and write to content as their names.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E> && EnumNames<E>::kEnabled>> {
    static void read(const Value& v, E& out, FieldReadContext& ctx) {
        std::string s;
        if (!field::textOf(v, s)) return ctx.error("expected one of " + choices());
        for (const auto& [name, value] : EnumNames<E>::kValues)
            if (s == name) {
                out = value;
                return;
            }
        ctx.error("\"" + s + "\" is not one of " + choices());
    }
    static void write(const E& v, Value& out, FieldWriteContext&) {
        for (const auto& [name, value] : EnumNames<E>::kValues)
            if (value == v) return field::setText(out, name);
        field::setNull(out);
    }

private:
    static std::string choices() {
        std::string c;
        for (const auto& [name, value] : EnumNames<E>::kValues) c += (c.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        return c;
    }
};

}  // namespace ph
