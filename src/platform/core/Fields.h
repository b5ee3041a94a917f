#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/ContentReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace ph {

/// While a file is read: where we are (for error lines), and the references to resolve once
/// the whole tree exists.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    /// Records one load error for the current field.
    virtual void error(const std::string& message) = 0;
    /// Resolves a reference after the whole tree is built and hands the object to `set`.
    /// `ref` is an object path (or the portable form that clone() writes).
    virtual void deferReference(const Value& ref, std::function<void(GameObject&)> set) = 0;
    /// `v` read at the current field: its getters report errors here.
    [[nodiscard]] virtual ContentReader reader(const Value& v) = 0;
};

/// While a component is copied by clone(): turns references into portable values.
class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    /// Sets `out` to the portable form of a reference to `target` (null for none).
    virtual void reference(const GameObject* target, Value& out) = 0;
};

/// How a field type reads from and writes to content. Specialise for new kinds
/// (clips, sprites, sounds ...): read reports bad input through ctx.error() (or the getters of
/// ctx.reader()), write sets `out` (see the field writing functions below).
template <class T, class Enable = void>
struct FieldTraits;

/// The visitor behind Component::fields(): `f("speed", speed)("target", target);`
class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    Fields& operator()(const char* name, T& value) {
        Typed<T> access(value);
        visit(name, access);
        return *this;
    }

    class Access {
    public:
        virtual ~Access() = default;
        virtual void read(const Value& v, FieldReadContext& ctx) = 0;
        virtual void write(Value& out, FieldWriteContext& ctx) const = 0;
    };

protected:
    virtual void visit(const char* name, Access& access) = 0;

private:
    template <class T>
    class Typed final : public Access {
    public:
        explicit Typed(T& v) : v_(v) {}
        void read(const Value& v, FieldReadContext& ctx) override { FieldTraits<T>::read(v, v_, ctx); }
        void write(Value& out, FieldWriteContext& ctx) const override { FieldTraits<T>::write(v_, out, ctx); }

    private:
        T& v_;
    };
};

// ---- Writing a field: what a FieldTraits<T>::write sets its `out` to.
namespace field {
void setNull(Value& out);
void setBool(Value& out, bool v);
void setNumber(Value& out, double v);
void setWhole(Value& out, int64_t v);
void setUnsigned(Value& out, uint64_t v);
void setText(Value& out, std::string_view v);
void setFloats(Value& out, const float* v, size_t count);
/// Makes `out` an empty list.
void setList(Value& out);
/// Appends a null to the list `out` and returns it, to be set.
Value& append(Value& list);
/// Whether `v` is null (an absent optional, an empty reference).
bool isNull(const Value& v);
/// Sets `out` to the text of `v` when it is a string.
bool textOf(const Value& v, std::string& out);
/// The elements of a list (0 for anything else) and element `i`.
size_t listSize(const Value& v);
const Value& element(const Value& v, size_t i);
}  // namespace field

// ---- Built-in field kinds.

template <>
struct FieldTraits<bool> {
    static void read(const Value& v, bool& out, FieldReadContext& ctx) { ctx.reader(v).read(out); }
    static void write(const bool& v, Value& out, FieldWriteContext&) { field::setBool(out, v); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Value& v, T& out, FieldReadContext& ctx) { ctx.reader(v).read(out); }
    static void write(const T& v, Value& out, FieldWriteContext&) {
        if constexpr (std::is_floating_point_v<T>) field::setNumber(out, static_cast<double>(v));
        else if constexpr (std::is_signed_v<T>) field::setWhole(out, static_cast<int64_t>(v));
        else field::setUnsigned(out, static_cast<uint64_t>(v));
    }
};

template <>
struct FieldTraits<std::string> {
    static void read(const Value& v, std::string& out, FieldReadContext& ctx) { ctx.reader(v).read(out); }
    static void write(const std::string& v, Value& out, FieldWriteContext&) { field::setText(out, v); }
};

template <>
struct FieldTraits<glm::vec2> {
    static void read(const Value& v, glm::vec2& out, FieldReadContext& ctx) { ctx.reader(v).floats(&out.x, 2, 2); }
    static void write(const glm::vec2& v, Value& out, FieldWriteContext&) { field::setFloats(out, &v.x, 2); }
};
template <>
struct FieldTraits<glm::vec3> {
    static void read(const Value& v, glm::vec3& out, FieldReadContext& ctx) { ctx.reader(v).floats(&out.x, 3, 3); }
    static void write(const glm::vec3& v, Value& out, FieldWriteContext&) { field::setFloats(out, &v.x, 3); }
};
template <>
struct FieldTraits<glm::vec4> {
    static void read(const Value& v, glm::vec4& out, FieldReadContext& ctx) { ctx.reader(v).floats(&out.x, 4, 4); }
    static void write(const glm::vec4& v, Value& out, FieldWriteContext&) { field::setFloats(out, &v.x, 4); }
};
/// Colours: [r, g, b] or [r, g, b, a], floats from 0 to 1.
template <>
struct FieldTraits<Color> {
    static void read(const Value& v, Color& out, FieldReadContext& ctx);
    static void write(const Color& c, Value& out, FieldWriteContext&) {
        const float channels[4] = {c.r, c.g, c.b, c.a};
        field::setFloats(out, channels, 4);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void read(const Value& v, std::vector<T>& out, FieldReadContext& ctx) {
        if (!ctx.reader(v).isList()) return ctx.error("expected a list");
        out.clear();
        const size_t n = field::listSize(v);
        out.resize(n);  // sized once: deferred references point into it
        for (size_t i = 0; i < n; ++i) FieldTraits<T>::read(field::element(v, i), out[i], ctx);
    }
    static void write(const std::vector<T>& v, Value& out, FieldWriteContext& ctx) {
        field::setList(out);
        for (auto& e : v) FieldTraits<T>::write(e, field::append(out), ctx);
    }
};

/// References: an object path, or null. For a component type, the first such component on it.
template <class T>
struct FieldTraits<Handle<T>> {
    static void read(const Value& v, Handle<T>& out, FieldReadContext& ctx) {
        const ContentReader r = ctx.reader(v);
        if (r.isNull()) {
            out.reset();
            return;
        }
        if (!r.isString() && !r.isObject()) return ctx.error("expected an object path");
        ctx.deferReference(v, [&out, &ctx](GameObject& obj) { out = resolve(&obj, ctx); });
    }
    static void write(const Handle<T>& h, Value& out, FieldWriteContext& ctx) {
        T* t = h.get();
        if (!t) return field::setNull(out);
        if constexpr (std::is_same_v<T, GameObject>) ctx.reference(t, out);
        else ctx.reference(&t->gameObject(), out);
    }

private:
    static Handle<T> resolve(GameObject* obj, FieldReadContext& ctx) {
        if (!obj) return {};
        if constexpr (std::is_same_v<T, GameObject>) {
            return Handle<T>(obj);
        } else {
            T* c = obj->getComponent<T>();
            if (!c) ctx.error("object " + obj->path() + " has no component of the field's type");
            return Handle<T>(c);
        }
    }
};

}  // namespace ph
