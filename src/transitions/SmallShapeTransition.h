#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/RenderFields.h"

namespace ph {
class Camera;
}

namespace game {

/// A grid of textured squares over the view as the scene opens: they shrink to nothing and show
/// the scene (fade in), or grow from nothing and cover it (fade out), by the shape transition
/// rule, over `TimeLimit` seconds; then the transition's object goes, the squares with it.
///
/// The 12 x 12 squares, 2 units apart, start at the view's bottom-left corner as `viewCamera`
/// (the main camera when unset) sees it: an orthographic camera, unrotated and centred on the
/// origin. They lie in the plane of the transition's object, z 0 for one at the origin.
class SmallShapeTransition : public ph::Behaviour {
public:
    /// Shrink (FADE_IN, the scene appears) or grow (FADE_OUT, the scene is covered).
    enum class FADE_TYPE : int { FADE_IN = 1, FADE_OUT = -1 };

    // Authored.
    float TimeLimit = 0.0f;             ///< seconds; 0 becomes 10
    FADE_TYPE FadeType{};               ///< unset becomes FADE_IN
    std::string fadeTexture;            ///< the atlas picture on every square
    ph::Handle<ph::Camera> viewCamera;  ///< the camera that sizes the grid; empty: the main camera

    // Code.
    float fadeInFact = 0.2f;
    float initalScale = 5.0f;  ///< the squares' current size
    std::vector<ph::Handle<ph::GameObject>> cubeList;
    float xPos = 0.0f, yPos = 0.0f;  ///< placement cursor
    int32_t columns = 12, rows = 12;
    float offset = 2.0f;           ///< spacing of the squares, units
    glm::vec3 ScreenSize{0.0f};    ///< the view's top-right corner in world units

    void fields(ph::Fields& f) override;
    /// The squares, at 5 (or 0 for a fade out).
    void start() override;
    /// The squares resized; the end when the time is up.
    void update() override;

private:
    void initilaizeShapes();
};

}  // namespace game

template <>
struct ph::EnumNames<game::SmallShapeTransition::FADE_TYPE> {
    using F = game::SmallShapeTransition::FADE_TYPE;
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, F> kValues[] = {{"FADE_IN", F::FADE_IN}, {"FADE_OUT", F::FADE_OUT}};
};
