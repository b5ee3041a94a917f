#pragma once
#include <glm/vec3.hpp>

#include "platform/anim/StateInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class Rigidbody2D;
class StateMachine;
}  // namespace ph

namespace game {

/// The fairy the child makes jump in the mini game. A tap on the play screen sends it straight
/// up; gravity brings it down into a nest (which catches it, see Nest) or into an exit zone
/// below the view, where it crashes and the game ends a second later.
class Bird : public ph::Behaviour {
public:
    /// The live fairy (empty once its scene is gone).
    static ph::Handle<Bird> instance;
    /// Exit zones are 2D triggers on objects with this tag.
    static constexpr const char* kExitTag = "ExitPoint";

    // Authored.
    bool isBirdMoving = false;  ///< from a jump until it has settled in a nest: taps do nothing
    float force = 0.0f;         ///< upward force of a jump over one physics step

    // Set on creation.
    glm::vec3 initPos{0.0f};      ///< world position at creation: the start, and the zero of the height
    ph::Handle<ph::StateMachine> thisAnimator;
    ph::StateInfo stateInfo;      ///< layer 0's current state, refreshed every frame

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void awake() override;
    /// A crash second cut short by a pause (the play field goes, and its routines with it) goes
    /// on when play continues.
    void onEnable() override;
    void update() override;
    void onTriggerEnter2D(ph::Collider2D& other) override;

    /// The tap area: jumps, while a game runs and the fairy is not already on the move.
    void OnTap();
    /// Back at the start under the play field, hanging still until the first tap.
    void SetDefaultPosition();
    /// Cancels a pending game over after a crash and shows the fairy again.
    void StopCo();
    /// The crash second: then the play field goes, the game is over and the fairy hides.
    ph::Routine WaitAndActive();

    /// The fairy's 2D body (nullptr when it has none).
    [[nodiscard]] ph::Rigidbody2D* body() const;

private:
    void setAnimatorBool(const char* name, bool value);
    void endCrash();

    bool crashPending_ = false;  // crashed, the game over still to come
    double crashDue_ = 0.0;      // game time of the game over

};

}  // namespace game
