#pragma once
#include <string>

#include "platform/core/Fields.h"

namespace ph {

/// A sprite of the atlas, by name, as the widgets author it; "" means none. It is a string in
/// every use (compare it, print it, hand it to the canvas); only reading it from content differs:
/// a name the atlas lacks is a load error, as for the renderer's SpriteName.
struct SpriteRef : std::string {
    using std::string::string;
    using std::string::operator=;
    SpriteRef() = default;
    SpriteRef(std::string name) : std::string(std::move(name)) {}  // NOLINT: names convert freely
};

/// Widget sprite names in content: a string naming an entry of assets/atlas.json (or "").
template <>
struct FieldTraits<SpriteRef> {
    static void read(const Value& v, SpriteRef& out, FieldReadContext& ctx);
    static void write(const SpriteRef& v, Value& out, FieldWriteContext&) { field::setText(out, static_cast<const std::string&>(v)); }
};

}  // namespace ph
