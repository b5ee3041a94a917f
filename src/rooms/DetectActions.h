#pragma once
#include <glm/vec3.hpp>

#include "platform/anim/ClipRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The pet's own behaviour on the root of every room pet ("Dog", "Owl", "Turtle", "Cat"): its
/// profile (the clips it reacts with, where it sits on the toilet, how it lies awake in bed, its
/// towel) and the stars that circle its head after a hard knock.
class DetectActions : public ph::Behaviour {
public:
    // ---- Profile, authored with the pet's template. Clips are played by their own names.
    ph::ClipRef tickleAnim;       ///< a tap on the belly
    ph::ClipRef hitAnim;          ///< the quick head hit
    ph::ClipRef fartAnim;         ///< the fart
    ph::ClipRef slapAnimLeft;     ///< a swipe on the right ear or eye
    ph::ClipRef slapAnimRight;    ///< a swipe on the left ear or eye
    ph::ClipRef hitCompleteAnim;  ///< every third head hit, with the fall
    ph::ClipRef towelAnim;        ///< drying off after the shower
    glm::vec3 myPoitionInLoo{0.0f};   ///< world position on the toilet
    glm::vec3 myScaleInLoo{1.0f};     ///< local scale on the toilet
    glm::vec3 myPosAwakeInBed{0.0f};  ///< world position when woken in bed
    glm::vec3 myRotAwakeInBed{0.0f};  ///< local Euler angles in degrees when woken in bed
    ph::Handle<ph::GameObject> myTowel;  ///< worn only while a towel clip plays; may be absent

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;

    /// Puts the head stars 7 units above the pet's feet, at x 0.2 and z -2 in the world.
    void StarsPos();
    /// Stops the head stars' particles, if the stars were ever shown; the object stays for reuse.
    void StopStar();

    /// The head-stars object, made from the template "Headstars" the first time it is asked for
    /// and kept on the pet from then on (it goes with the pet). nullptr if the template is missing.
    ph::GameObject* headStars();
    /// The head-stars object if it was made, else nullptr.
    [[nodiscard]] ph::GameObject* starParticlesObject() const { return starParticles.get(); }

private:
    ph::Handle<ph::GameObject> starParticles;
};

}  // namespace game
