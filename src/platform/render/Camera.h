#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/render/RenderFields.h"

namespace ph {

/// What a camera clears before it draws.
enum class CameraClear { Color, Depth, Nothing };

template <>
struct EnumNames<CameraClear> {
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, CameraClear> kValues[] = {
        {"color", CameraClear::Color}, {"depth", CameraClear::Depth}, {"nothing", CameraClear::Nothing}};
};

/// A camera looking along its object's +z. Screen points are pixels from the bottom left of the
/// drawable; their z is the depth along the camera's view direction.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view's height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    int depth = 0;  ///< cameras draw in increasing depth
    CameraClear clear = CameraClear::Color;  ///< a camera drawn over another clears only depth, or nothing
    int cullingMask = -1;  ///< bit per object layer that this camera draws (all by default)
    /// Drawn after the widgets and the GUI, over the whole 2D interface (under the overlay layer of
    /// full-screen ads): for screen transitions and decoration that must cover the buttons.
    bool overCanvas = false;

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// The enabled camera on the first active object tagged "MainCamera", or nullptr.
    [[nodiscard]] static Camera* main();

    [[nodiscard]] glm::mat4 viewMatrix() const;
    /// Clip-space projection (OpenGL conventions) for the current screen size.
    [[nodiscard]] glm::mat4 projectionMatrix() const;
    [[nodiscard]] float aspect() const;

    /// World point to screen pixels (x, y from the bottom left) and view depth (z).
    [[nodiscard]] glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    /// Screen pixels plus a view depth to a world point.
    [[nodiscard]] glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the camera through a screen pixel.
    [[nodiscard]] Ray screenPointToRay(const glm::vec2& screen) const;
};

}  // namespace ph
