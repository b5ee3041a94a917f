#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderFields.h"

namespace ph {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, LightType> kValues[] = {{"directional", LightType::Directional},
                                                                     {"point", LightType::Point}};
};

/// A light for lit materials. A directional light shines along its object's +z (rotate the object
/// to aim it); a point light shines from its object's position and fades to nothing at `range`.
/// At intensity 0 it adds nothing: the room keeps only the scene's soft ambient light.
/// Content fields: "type", "color", "intensity", "range".
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color;
    float intensity = 1.0f;  ///< 0 is off; 1 is full
    float range = 10.0f;     ///< point lights: world units

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace ph
