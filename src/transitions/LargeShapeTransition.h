#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/RenderFields.h"

namespace game {

/// One flat shape over the view as the scene opens: it shrinks to nothing and shows the scene
/// (fade in), or grows from nothing and covers it (fade out), by the shape transition rule, over
/// `TimeLimit` seconds; then the transition's object goes. The shape is scaled in its x and z
/// (a disc is a cylinder turned to face the camera); make it a child of the transition so that it
/// goes with it.
class LargeShapeTransition : public ph::Behaviour {
public:
    /// Shrink (FADE_IN, the scene appears) or grow (FADE_OUT, the scene is covered).
    enum class FADE_TYPE : int { FADE_IN = 1, FADE_OUT = -1 };

    // Authored.
    float TimeLimit = 0.0f;              ///< seconds; 0 becomes 10
    FADE_TYPE FadeType{};                ///< unset becomes FADE_IN
    ph::Handle<ph::GameObject> Shape;    ///< the shape scaled as (s, 1, s)

    // Code.
    float fadeInFact = 0.2f;
    float initalScale = 3.0f;  ///< the shape's current scale

    void fields(ph::Fields& f) override;
    /// The start scale: 3, or 0 for a fade out.
    void start() override;
    /// The shape resized; the end when the time is up.
    void update() override;
};

}  // namespace game

template <>
struct ph::EnumNames<game::LargeShapeTransition::FADE_TYPE> {
    using F = game::LargeShapeTransition::FADE_TYPE;
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, F> kValues[] = {{"FADE_IN", F::FADE_IN}, {"FADE_OUT", F::FADE_OUT}};
};
