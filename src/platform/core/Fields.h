#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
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
};

/// While a component is copied by clone(): turns references into portable values.
class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    virtual Value reference(const GameObject* target) = 0;
};

/// How a field type reads from and writes to content. Specialise for new kinds
/// (clips, sprites, sounds ...): read reports bad input through ctx.error().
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
        virtual Value write(FieldWriteContext& ctx) const = 0;
    };

protected:
    virtual void visit(const char* name, Access& access) = 0;

private:
    template <class T>
    class Typed final : public Access {
    public:
        explicit Typed(T& v) : v_(v) {}
        void read(const Value& v, FieldReadContext& ctx) override { FieldTraits<T>::read(v, v_, ctx); }
        Value write(FieldWriteContext& ctx) const override { return FieldTraits<T>::write(v_, ctx); }

    private:
        T& v_;
    };
};

// ---- Built-in field kinds.

template <>
struct FieldTraits<bool> {
    static void read(const Value& v, bool& out, FieldReadContext& ctx) {
        if (v.is_boolean()) out = v.get<bool>();
        else ctx.error("expected true or false");
    }
    static Value write(const bool& v, FieldWriteContext&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Value& v, T& out, FieldReadContext& ctx) {
        if (!v.is_number()) return ctx.error("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) return ctx.error("expected a whole number");
        }
        // A value the field cannot hold would wrap around (or be undefined) rather than fail.
        if (!fitsIn<T>(v)) return ctx.error("the number is out of range for the field");
        out = v.get<T>();
    }
    static Value write(const T& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void read(const Value& v, std::string& out, FieldReadContext& ctx) {
        if (v.is_string()) out = v.get<std::string>();
        else ctx.error("expected a string");
    }
    static Value write(const std::string& v, FieldWriteContext&) { return v; }
};

namespace detail {
bool readFloats(const Value& v, float* out, size_t minCount, size_t maxCount, FieldReadContext& ctx);
}

template <>
struct FieldTraits<glm::vec2> {
    static void read(const Value& v, glm::vec2& out, FieldReadContext& ctx) { detail::readFloats(v, &out.x, 2, 2, ctx); }
    static Value write(const glm::vec2& v, FieldWriteContext&) { return Value::array({v.x, v.y}); }
};
template <>
struct FieldTraits<glm::vec3> {
    static void read(const Value& v, glm::vec3& out, FieldReadContext& ctx) { detail::readFloats(v, &out.x, 3, 3, ctx); }
    static Value write(const glm::vec3& v, FieldWriteContext&) { return Value::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<glm::vec4> {
    static void read(const Value& v, glm::vec4& out, FieldReadContext& ctx) { detail::readFloats(v, &out.x, 4, 4, ctx); }
    static Value write(const glm::vec4& v, FieldWriteContext&) { return Value::array({v.x, v.y, v.z, v.w}); }
};
/// Colours: [r, g, b] or [r, g, b, a], floats from 0 to 1.
template <>
struct FieldTraits<Color> {
    static void read(const Value& v, Color& out, FieldReadContext& ctx) {
        float c[4] = {out.r, out.g, out.b, 1.0f};
        if (!detail::readFloats(v, c, 3, 4, ctx)) return;
        for (float x : c)
            if (x < 0.0f || x > 1.0f) return ctx.error("colour channels go from 0 to 1");
        out = Color{c[0], c[1], c[2], v.size() == 4 ? c[3] : 1.0f};
    }
    static Value write(const Color& c, FieldWriteContext&) { return Value::array({c.r, c.g, c.b, c.a}); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void read(const Value& v, std::vector<T>& out, FieldReadContext& ctx) {
        if (!v.is_array()) return ctx.error("expected a list");
        out.clear();
        out.resize(v.size());  // sized once: deferred references point into it
        for (size_t i = 0; i < v.size(); ++i) FieldTraits<T>::read(v[i], out[i], ctx);
    }
    static Value write(const std::vector<T>& v, FieldWriteContext& ctx) {
        Value arr = Value::array();
        for (auto& e : v) arr.push_back(FieldTraits<T>::write(e, ctx));
        return arr;
    }
};

/// References: an object path, or null. For a component type, the first such component on it.
template <class T>
struct FieldTraits<Handle<T>> {
    static void read(const Value& v, Handle<T>& out, FieldReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string() && !v.is_object()) return ctx.error("expected an object path");
        ctx.deferReference(v, [&out, &ctx](GameObject& obj) { out = resolve(&obj, ctx); });
    }
    static Value write(const Handle<T>& h, FieldWriteContext& ctx) {
        T* t = h.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return ctx.reference(t);
        else return ctx.reference(&t->gameObject());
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
