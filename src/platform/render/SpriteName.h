#pragma once
#include <string>

#include "platform/core/Fields.h"

namespace ph {

/// The name of a sprite atlas entry, as content writes it. Empty means no sprite.
struct SpriteName {
    std::string value;

    SpriteName() = default;
    SpriteName(std::string v) : value(std::move(v)) {}  // NOLINT: names convert freely
    SpriteName(const char* v) : value(v) {}             // NOLINT
    [[nodiscard]] bool empty() const noexcept { return value.empty(); }
    [[nodiscard]] bool operator==(const SpriteName&) const = default;
};

/// Sprite names in content: a string naming an entry of assets/atlas.json (or ""). A name the
/// atlas lacks is a load error.
template <>
struct FieldTraits<SpriteName> {
    static void read(const Value& v, SpriteName& out, FieldReadContext& ctx);
    static void write(const SpriteName& v, Value& out, FieldWriteContext&) { field::setText(out, v.value); }
};

/// Shader names in content: one of Material::shaderNames(); others are a load error.
struct ShaderName {
    std::string value;
};

template <>
struct FieldTraits<ShaderName> {
    static void read(const Value& v, ShaderName& out, FieldReadContext& ctx);
    static void write(const ShaderName& v, Value& out, FieldWriteContext&) { field::setText(out, v.value); }
};

}  // namespace ph
