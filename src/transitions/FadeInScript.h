#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/render/RenderFields.h"

namespace game {

/// An object whose colour fades as the scene opens: it vanishes and shows the view behind it
/// (fade in), or appears from nothing (fade out), by the shape transition rule on its opacity over
/// `TimeLimit` seconds; then the object goes. The colour is its mesh renderer's material colour
/// (or its sprite renderer's colour), written as computed: near the end of a fade in the opacity
/// goes below 0, which draws as clear.
class FadeInScript : public ph::Behaviour {
public:
    /// Vanish (FADE_IN, the view appears) or appear (FADE_OUT).
    enum class FADE_TYPE : int { FADE_IN = 1, FADE_OUT = -1 };

    // Authored.
    float TimeLimit = 0.0f;  ///< seconds; 0 becomes 10
    FADE_TYPE FadeType{};    ///< unset becomes FADE_IN

    // Code.
    float fadeInFact = 0.06f;
    ph::Color materialColor;  ///< the colour written each frame (alpha as computed)

    void fields(ph::Fields& f) override;
    /// The renderer's colour, at alpha 0 for a fade out.
    void start() override;
    /// The opacity moved; the end when the time is up.
    void update() override;

private:
    [[nodiscard]] bool readColor(ph::Color& out) const;
    void writeColor(const ph::Color& c) const;
};

}  // namespace game

template <>
struct ph::EnumNames<game::FadeInScript::FADE_TYPE> {
    using F = game::FadeInScript::FADE_TYPE;
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, F> kValues[] = {{"FADE_IN", F::FADE_IN}, {"FADE_OUT", F::FADE_OUT}};
};
