#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class ParticleSystem;
class TweenPosition;
}  // namespace ph

namespace game {

/// A room object that answers a single tap (through its collider), one of three kinds:
/// - a cupboard (isCupboard): its door drops 0.12 in local y to show a toy, with a puff of
///   particles and the toy's sound, and rises again with the toy hidden on the next tap;
/// - a bouncing toy (myTween): it bounces for 1.99 s, and a tap meanwhile does not prolong it;
/// - a light-tied toy (roomLight): it wakes a sleeping pet (which falls asleep again 3 s later),
///   switches a dark room's light on and turns into its star, which stays.
/// Any kind may carry its own tap sound (an audio source on the object). Nothing happens, not even
/// the sound, while the coins panel, the carousel, the loading panel or a popup is up.
class ExtraInteractions : public ph::Behaviour {
public:
    // ---- Authored.
    bool isCupboard = false;
    ph::Handle<ph::ParticleSystem> myParticles;  ///< cupboard: played as it opens
    ph::Handle<ph::GameObject> myToy;            ///< cupboard: shown while open, with its own sound
    ph::Handle<ph::TweenPosition> myTween;       ///< the bounce, authored disabled
    ph::Handle<ph::GameObject> roomLight;        ///< the room's lamp (an object with a Light)
    ph::Handle<ph::GameObject> myStar;           ///< shown, with its sound, in place of a light-tied toy

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    /// The tap reaction.
    void onMouseDown() override;
    /// Ends the bounce: the tween stops and the toy is back where it rests.
    void StopBounce();

    /// The cupboard is open.
    [[nodiscard]] bool cupboardOut() const noexcept { return isCupboardOut; }

private:
    void toggleCupboard();
    void bounce();
    void turnIntoStar();
    void wakeSleepingPet();

    bool isCupboardOut = false;
};

}  // namespace game
