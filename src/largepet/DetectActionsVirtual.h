#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "platform/anim/ClipRef.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/physics/RaycastHit.h"

namespace ph {
class AudioSource;
class ClipPlayer;
}  // namespace ph

namespace game {

/// The large pet's own touch reactions, on the root of "DogVirtual", "OwlVirtual",
/// "TurtleVirtual" and "CatVirtual". There is no room controller here: the clips play on the
/// pet's own clip player, the sounds on its own audio source, and it schedules its own return to
/// idle.
///
/// Every frame it casts the main camera's ray through the pointer against the body parts
/// (layer 8, up to 100 units): a head tap hits (every third one hits hard and brings the stars
/// over the head), a belly tap tickles, a swipe of more than 70 pixels over an ear (or, while
/// dragging, an eye) slaps the other way.
class DetectActionsVirtual : public ph::Behaviour {
public:
    // ---- Authored with the template. Clips are played by their own names.
    ph::ClipRef tickleAnim;       ///< a tap on the belly
    ph::ClipRef hitAnim;          ///< the quick head hit
    ph::ClipRef slapAnimLeft;     ///< a swipe on the right ear or eye
    ph::ClipRef slapAnimRight;    ///< a swipe on the left ear or eye
    ph::ClipRef hitCompleteAnim;  ///< every third head tap

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void start() override;
    /// The touch handling: press, drag and release on the body parts.
    void update() override;

    /// Plays `anim` at `animSpeed` and schedules its end after `animLength` seconds: a slap's own
    /// end, or (cancelling both pending ends) the return to idle.
    void PlayAnim(const std::string& anim, float animLength, float animSpeed);
    /// Ends a slap: "Idle" if a slap still plays, and the pet's sound stops.
    void RemoveSlap();
    /// Back to "Idle"; the pet's sound stops.
    void RevertToIdle();
    /// The head stars over the head (made from "Headstars" the first time) and the head-hit sound.
    void ShowStars();
    /// Puts the stars at the pet's world position plus the offset of its character, at depth 0.
    void StarsPos();

    /// The head-stars object, once it was made (else nullptr).
    [[nodiscard]] ph::GameObject* starParticlesObject() const { return starParticles.get(); }
    /// Head taps counted towards the third.
    [[nodiscard]] int32_t headTaps() const noexcept { return consecutiveHitCount; }
    /// Where the current swipe is measured from, in screen pixels.
    [[nodiscard]] glm::vec2 swipeStart() const noexcept { return initialPos; }

private:
    void onPress(const ph::RaycastHit& hit);
    /// A drag (eyes count) or a release (ears only) that may slap.
    void onSwipe(glm::vec2 pointer, bool eyesCount);
    void playSound(const ph::AudioClipPtr& clip);
    [[nodiscard]] ph::ClipPlayer* clipPlayer() const;
    [[nodiscard]] ph::AudioSource* ownSource() const;

    uint32_t layerMask = 0;        ///< the body parts' layer, set before the first frame
    glm::vec2 initialPos{0.0f};    ///< the swipe start, in screen pixels
    glm::vec2 finalPos{0.0f};      ///< the pointer during a drag or at the release
    ph::Handle<ph::GameObject> starParticles;
    int32_t consecutiveHitCount = 0;
};

}  // namespace game
