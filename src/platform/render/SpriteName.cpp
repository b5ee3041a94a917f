/*
 * Checks sprite and shader names as content is read; a name that fails is reported through the
 * context and leaves the output as it was.
 */
#include "platform/render/SpriteName.h"

#include "platform/core/Json.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAtlas.h"

namespace ph {

void FieldTraits<SpriteName>::read(const Value& v, SpriteName& out, FieldReadContext& ctx) {
    if (!v.is_string()) return ctx.error("expected a sprite name");
    const std::string name = v.get<std::string>();
    const SpriteAtlas* atlas = SpriteAtlas::current();
    // The empty name is accepted as no sprite, and without a current atlas any name passes
    // unchecked.
    if (!name.empty() && atlas && !atlas->has(name))
        return ctx.error("unknown sprite \"" + name + "\" (not in " + atlas->fileName() + ")");
    out.value = name;
}

void FieldTraits<ShaderName>::read(const Value& v, ShaderName& out, FieldReadContext& ctx) {
    if (!v.is_string()) return ctx.error("expected a shader name");
    const std::string name = v.get<std::string>();
    if (!Material::isKnownShader(name)) {
        std::string known;
        // The separator carries the next opening quote, giving "a", "b" with no comma in front.
        for (auto& s : Material::shaderNames()) known += (known.empty() ? "\"" : ", \"") + s + "\"";
        return ctx.error("unknown shader \"" + name + "\" (known: " + known + ")");
    }
    out.value = name;
}

}  // namespace ph
