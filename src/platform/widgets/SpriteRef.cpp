#include "platform/widgets/SpriteRef.h"

#include "platform/render/SpriteName.h"

namespace ph {

void FieldTraits<SpriteRef>::read(const Value& v, SpriteRef& out, FieldReadContext& ctx) {
    // The renderer's check, so that widgets and sprite renderers report a bad name alike; on an
    // error the name keeps its value.
    SpriteName name{static_cast<const std::string&>(out)};
    FieldTraits<SpriteName>::read(v, name, ctx);
    out = name.value;
}

}  // namespace ph
