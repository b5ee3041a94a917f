#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/ClipRef.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/physics/RaycastHit.h"

namespace game {


/// The pet's own behaviour on the root of every room pet ("Dog", "Owl", "Turtle", "Cat"): its
/// profile (the clips it reacts with, where it sits on the toilet, how it lies awake in bed, its
/// towel) and the stars that circle its head after a hard knock.
///
/// Every frame it casts the main camera's ray through the pointer against the pet's body parts
/// (layer 8) and reacts: a head tap hits (every third one knocks the pet over with stars), a belly
/// tap tickles, a swipe of more than 70 pixels over an ear or an eye slaps. In the bedroom a head
/// tap wakes the sleeping pet, which falls asleep again 3 seconds later. A press that a tool or a
/// room object took (Input::pressTakenByObject) is left alone, its release included.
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
    void start() override;
    /// The touch handling: press, drag and release on the pet's body parts.
    void update() override;

    // ---- Sleep, in the bedroom.
    /// The pet goes to sleep in bed: clip "Sleep", the sleeping pose, the "z"s, the light off and
    /// the bed dimmed, snoring when sound is on.
    void MakeItSleep();
    /// The pet falls asleep again in 3 seconds.
    void CallMakeItSleep();
    /// Cancels every pending fall-asleep of this pet.
    void CancelSleepInvoke();
    /// The pet wakes up in bed: its awake clip and pose, the "z"s and the snoring stop.
    void standAwakeInBed();
    /// The stars over the head and their sound, if the third-hit clip ("Hit") still plays.
    void ShowStars();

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
    void onPress(const ph::RaycastHit& hit);
    void hitHead();
    void wakeInBed();
    /// Slaps when the swipe from initialPos is long enough and ends over a slapping part; the
    /// eyes count only while dragging.
    void trySlap(const ph::RaycastHit& hit, bool eyesCount);
    void playEffect(const ph::AudioClipPtr& clip);

    ph::Handle<ph::GameObject> starParticles;
    uint32_t layerMask = 0;            ///< the body parts' layer, set before the first frame
    glm::vec2 initialPos{0.0f};        ///< the swipe start, in screen pixels
    glm::vec2 finalPos{0.0f};          ///< the pointer during a drag or at the release
};

}  // namespace game
