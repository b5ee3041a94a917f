#pragma once
// Field kinds the widgets author: enums written as names, and optional values written as null.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Fields.h"

namespace ph {

/// Specialise with `static constexpr std::pair<E, const char*> values[] = {...};` so that a
/// field of enum type E reads and writes its names ("horizontal", "once" ...).
template <class E>
struct EnumNames;

namespace detail {
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};
}  // namespace detail

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E> && detail::HasEnumNames<E>::value>> {
    static void read(const Value& v, E& out, FieldReadContext& ctx) {
        std::string expected, text;
        const bool isText = field::textOf(v, text);
        for (auto& [value, name] : EnumNames<E>::values) {
            if (isText && text == name) {
                out = value;
                return;
            }
            expected += expected.empty() ? std::string("\"") + name + "\"" : std::string(", \"") + name + "\"";
        }
        ctx.error("expected one of " + expected);
    }
    static void write(const E& e, Value& out, FieldWriteContext&) {
        for (auto& [value, name] : EnumNames<E>::values)
            if (value == e) return field::setText(out, name);
        field::setNull(out);
    }
};

/// An optional value: null (or absent) for none.
template <class T>
struct FieldTraits<std::optional<T>> {
    static void read(const Value& v, std::optional<T>& out, FieldReadContext& ctx) {
        if (field::isNull(v)) {
            out.reset();
            return;
        }
        T value = out.value_or(T{});
        FieldTraits<T>::read(v, value, ctx);
        out = value;
    }
    static void write(const std::optional<T>& v, Value& out, FieldWriteContext& ctx) {
        if (v) FieldTraits<T>::write(*v, out, ctx);
        else field::setNull(out);
    }
};

}  // namespace ph
