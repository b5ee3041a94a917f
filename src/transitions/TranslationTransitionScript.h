#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/RenderFields.h"
#include "platform/render/SpriteName.h"

namespace ph {
class Camera;
}

namespace game {

/// A picture that covers the view as the scene opens and slides away to one side, the scene
/// sliding in after it. It makes the mask "Mask" one view beside the camera, moves the camera onto
/// it, then back at `Speed`; once the camera has passed its start it is put exactly there and the
/// transition's object goes, the mask with it. Nothing starts or stops it but its scene.
///
/// The camera is `viewCamera` (the scene's main camera when unset): an orthographic one, unrotated
/// and centred on the origin, so that the screen's corner gives the view's size in world units.
/// Scenes give the transition a camera of its own, drawn over the scene, so that their play
/// camera stays where their game puts it.
class TranslationTransitionScript : public ph::Behaviour {
public:
    /// The side towards which the mask leaves.
    enum class TRASLATION_DIRECTION : int { LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

    // Authored.
    float Speed = 2.0f;                             ///< camera speed, units a second; 0 becomes 10
    TRASLATION_DIRECTION TranslationDirection{};    ///< unset becomes LEFT
    ph::SpriteName MaskTexture;                     ///< the picture over the view at the start (may be empty)
    ph::Handle<ph::Camera> viewCamera;              ///< the camera moved; empty: the main camera

    // Code.
    glm::vec3 camPos{0.0f};         ///< working camera position
    glm::vec3 camInitialPos{0.0f};  ///< the camera's position when the transition started
    glm::vec3 ScreenSize{0.0f};     ///< the view's size in world units
    ph::Handle<ph::GameObject> mask;  ///< the mask made at the start

    void fields(ph::Fields& f) override;
    /// The mask one view away and the camera on it.
    void start() override;
    /// The camera back towards its start; the end once it has passed it.
    void update() override;

    /// The unit vector of a direction (LEFT (-1, 0, 0) ...).
    [[nodiscard]] static glm::vec3 directionVector(TRASLATION_DIRECTION d);

private:
    [[nodiscard]] ph::Camera* camera() const;
    void createMask();
    void setCameraPosition(ph::Camera& cam);
    [[nodiscard]] bool passedStart(const glm::vec3& p) const;
};

}  // namespace game

template <>
struct ph::EnumNames<game::TranslationTransitionScript::TRASLATION_DIRECTION> {
    using D = game::TranslationTransitionScript::TRASLATION_DIRECTION;
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, D> kValues[] = {
        {"LEFT", D::LEFT}, {"RIGHT", D::RIGHT}, {"UP", D::UP}, {"DOWN", D::DOWN}};
};
