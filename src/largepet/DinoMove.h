#pragma once
#include "platform/anim/ClipRef.h"
#include "platform/audio/AudioSourceRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class AudioSource;
class ClipPlayer;
}  // namespace ph

namespace game {

/// The large-pet scene ("VirtualReality"): turns the screen to landscape, makes the chosen pet
/// large under `characterParent`, and runs the little show of the dinosaur button. The dinosaur
/// crosses from right to left while the pet runs away from it into the distance; once the
/// dinosaur has gone the pet cheers, turns round and walks back to its place.
///
/// All pet positions are local to `characterParent`; the dinosaur moves along its parent's x.
/// The pet is made with its renderers and colliders off: the scene's ShowLargePet shows it.
class DinoMove : public ph::Behaviour {
public:
    /// The scene's live behaviour (empty once the scene is gone).
    static ph::Handle<DinoMove> _instance;

    bool bringTurtleBack = false;  ///< the pet is walking back to its place

    // Authored.
    ph::Handle<ph::GameObject> myDino;           ///< the dinosaur; active exactly while a chase runs
    ph::Handle<ph::GameObject> turtle;           ///< the large pet (the authored one only for no template)
    ph::ClipRef success;                         ///< the cheer; its length is the pause before the walk back
    ph::AudioSourceRef dinoRoar;                 ///< the dinosaur's roar
    ph::AudioSourceRef dinoWalk;                 ///< the dinosaur's steps
    ph::AudioSourceRef turtleScream;             ///< the pet's scream while it flees
    ph::Handle<ph::GameObject> characterParent;  ///< parent of the large pet

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    /// Landscape, the character, the pet made, placed and hidden.
    void start() override;
    /// The chase, and the walk back.
    void update() override;
    /// Landscape again when the game comes back (and as it goes).
    void onApplicationPause(bool paused) override;

    /// The dinosaur button: starts a chase, unless one is running (or there is no pet). It ends a
    /// walk back, and a walk back still waiting for the end of a cheer.
    void Dino();
    /// The reset button: the pet at home and idle, no dinosaur. A pending walk back still comes.
    void ResetAll();
    /// Scheduled after the cheer: the pet walks back towards the child.
    void TurtleBack();

    /// True while the dinosaur is out.
    [[nodiscard]] bool chaseRunning() const;
    /// The large pet, or nullptr when the scene has none.
    [[nodiscard]] ph::GameObject* pet() const { return turtle.get(); }

private:
    void createPet();
    void placeAndHidePet(ph::GameObject& pet);
    void chase();
    void dinoGone(ph::GameObject& pet);
    [[nodiscard]] ph::ClipPlayer* petClips() const;
    [[nodiscard]] ph::AudioSource* petSource() const;
};

}  // namespace game
