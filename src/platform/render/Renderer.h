#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ph {

/// What a renderer draws, so the renderer can batch without asking each component.
enum class RendererKind { Mesh, Sprite, Text };

/// A component that draws its object: meshes, world sprites and text meshes. Switching it off
/// (enabled false) hides the object's drawing and nothing else. Blended renderers draw after
/// the opaque world, in increasing sorting order, then far to near.
class Renderer : public Component {
public:
    int sortingOrder = 0;  ///< among blended renderers, higher draws later (on top)

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    [[nodiscard]] virtual RendererKind kind() const noexcept = 0;
    /// True when drawn blended (sprites, text, transparent materials).
    [[nodiscard]] virtual bool blended() const = 0;
    /// The world point the renderer is sorted by and offers to taps (the centre of what it draws).
    [[nodiscard]] virtual glm::vec3 worldCentre() const;
    /// The projected centre through the main camera (pixels from the bottom left), if in front of it.
    [[nodiscard]] std::optional<glm::vec2> screenPoint() const override;
};

}  // namespace ph
