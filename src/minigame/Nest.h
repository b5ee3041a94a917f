#pragma once
#include "platform/core/Behaviour.h"
#include "platform/widgets/WidgetFields.h"

namespace game {

/// The local axis along which a moving nest swings.
enum class DisplacementDirection { X = 0, Z = 1 };

/// A platform of the mini game: a 2D trigger that catches the fairy when it comes down into it
/// (never while it rises), holds it 0.5 above the nest's origin and carries it along as the nest
/// swings. The first catch asks the manager for the next nest above the top one; a camera-point
/// nest also moves the camera up.
class Nest : public ph::Behaviour {
public:
    static constexpr float kRestHeight = 0.5f;   ///< the fairy rests this far above the nest's origin
    static constexpr float kSettleTime = 0.25f;  ///< seconds the fairy takes to settle

    // Authored (and changed for generated nests).
    bool isCameraPoint = false;      ///< a catch here moves the camera up
    bool isNestGenerated = false;    ///< this nest has already had the next one made
    bool isStaticNest = false;       ///< the nest stays still
    DisplacementDirection direction = DisplacementDirection::X;
    float amountOfDisplacement = 2.0f;  ///< amplitude of the swing, local units
    bool isMovingRight = false;         ///< mirrors the swing
    float speed = 1.0f;                 ///< radians per second of game time

    /// The local coordinate on the swing axis at creation: the centre of the swing.
    float initialXComponent = 0.0f;

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void awake() override;
    /// A settle cut short by a pause (the play field goes, and its routines with it) ends when
    /// play continues, so the fairy can jump again.
    void onEnable() override;
    void update() override;
    void onTriggerEnter2D(ph::Collider2D& other) override;

    /// Draws the fairy to its resting point over `time` seconds, then lets it jump again.
    ph::Routine BirdAnimation(float time);

private:
    bool settling_ = false;
};

}  // namespace game

template <>
struct ph::EnumNames<game::DisplacementDirection> {
    static constexpr std::pair<game::DisplacementDirection, const char*> values[] = {
        {game::DisplacementDirection::X, "X"}, {game::DisplacementDirection::Z, "Z"}};
};
