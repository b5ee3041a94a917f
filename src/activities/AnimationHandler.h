#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace ph {
class AudioSource;
class ParticleSystem;
class SpriteWidget;
class StateMachine;
}  // namespace ph

namespace game {

class DetectActions;

/// The room's pet animation controller: every animation and activity of the pet runs through it.
/// It drives two things in step, the clip player on the pet and the state machine on the object
/// tagged "Player", and owns the flags that keep touches off the pet while an activity plays.
/// Each room scene has one, on an object that also carries its sound source.
class AnimationHandler : public ph::Behaviour {
public:
    /// The controller of the current room (empty once its scene is gone).
    static ph::Handle<AnimationHandler> _instance;

    // ---- State, in the order the rooms' content and the other behaviours know it.
    /// The pet's standing place in the bathroom (set when the pet is placed there).
    glm::vec3 characterGeneralPosInBathRoom{0.0f};
    ph::Handle<ph::GameObject> brush;        ///< bathroom: the toothbrush shown while brushing
    ph::Handle<ph::GameObject> brushButton;  ///< bathroom: the brush button
    ph::Handle<ph::GameObject> door;         ///< bathroom: the sliding toilet door
    ph::Handle<ph::GameObject> shower;       ///< bathroom tools, hidden while the pet is on the toilet
    ph::Handle<ph::GameObject> bucket;
    ph::Handle<ph::GameObject> soap;
    /// Soap foam is on the pet.
    bool isSoapOnBody = false;
    /// The pet is on the toilet.
    bool isInLoo = false;
    ph::Handle<ph::GameObject> runButton;         ///< gym: the run button
    ph::Handle<ph::GameObject> treadmill;         ///< gym: the treadmill (set only in the gym)
    ph::Handle<ph::GameObject> treadmillCounter;  ///< gym: the counter display with MyCounter
    ph::Handle<ph::SpriteWidget> runFillSprite;   ///< the treadmill's speed gauge (fill 0 to 1)
    /// gym: the whole gauge (frame and fill), shown only while the treadmill is in the room.
    ph::Handle<ph::GameObject> speedGauge;
    ph::Handle<ph::GameObject> trampoline;        ///< playground: the trampoline (set only there)
    ph::Handle<ph::GameObject> jumpButton;        ///< playground: the jump button
    /// A trampoline jump is rising.
    bool isJumping = false;
    /// The trampoline activity runs.
    bool trampolineActive = false;
    /// The pet's standing place in the playground (set when the pet is placed there).
    glm::vec3 characterPosInPlayground{0.0f};
    ph::Handle<ph::ParticleSystem> sleepParticles;  ///< bedroom: the "z"s over the sleeping pet
    ph::Handle<ph::GameObject> bedroomLight;        ///< bedroom: the lamp (an object with a Light)
    /// Head taps in a row, counted towards the third, harder hit.
    int32_t consecutiveHitCount = 0;
    /// The pet in the room.
    ph::Handle<ph::GameObject> myCharacter;
    /// The pet's own behaviour (profile and touch reactions), set with myCharacter.
    ph::Handle<DetectActions> myCharacterDetectActions;
    /// Touch reactions are suspended while an activity plays.
    bool suspendActions = false;
    /// A full-screen panel (coins panel or character carousel) covers the room.
    bool coinsPanelActive = false;
    ph::Handle<ph::GameObject> fartButton;                ///< every room
    ph::Handle<ph::GameObject> danceButton;               ///< every room
    ph::Handle<ph::GameObject> characterSelectionButton;  ///< opens the character carousel
    /// The room's main button panel ("MainScenePanel"), found when the controller is made.
    ph::Handle<ph::GameObject> mainScreenPanel;
    /// A source of its own whose pitch is raised to 1.4 before the first frame (outside the
    /// bedroom); nothing else plays or changes it. Never the talk-back's source.
    ph::AudioSourceRef audioPlayingSource;
    ph::Handle<ph::GameObject> fadeInOutSprite;  ///< bathroom: full-screen fade with a scale tween
    /// The state machine of the object tagged "Player", as last looked up by checkplayer().
    ph::Handle<ph::StateMachine> playerAnim;
    /// The treadmill's speed factor; its counter counts once every 0.5 / runSpeed seconds.
    float runSpeed = 1.0f;

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void awake() override;
    void start() override;
    void update() override;

    // ---- Clips and the return to idle.
    /// Plays a clip of the pet at `animSpeed` and ends it after `animLength` seconds: a slap
    /// ("Slap" in the name) by RemoveSlap, any other clip by RevertToIdle, which it also makes the
    /// only pending return (touch reactions stay suspended until then).
    void PlayAnim(const std::string& anim, float animLength, float animSpeed);
    /// Pet and room back to idle: clip and state "Idle", sound stopped, towel and brush away,
    /// treadmill gone, touch reactions back. On the toilet, starts the way back instead.
    void RevertToIdle();
    /// Ends a slap clip.
    void RemoveSlap();
    /// Suspends the touch reactions and cancels the pending returns.
    void StopRecording();

    // ---- State-machine cues.
    void slapleft();
    void ribhit();
    void fall();
    void playesleep();
    /// Looks the state machine of the object tagged "Player" up again.
    void checkplayer();
    /// A routine (unstarted) that calls `Oncomplete` once the state machine, as last looked up,
    /// is in the state `CurrentAnim`; started while already there, it calls back at once.
    ph::Routine CheckAnimationCompleted(std::string CurrentAnim, std::function<void()> Oncomplete);

    // ---- Per-pet tables and the character selection.
    /// Shows or hides the fart, dance and brush buttons for the pet in the room.
    void RemoveExtraButtons();
    /// Puts the pet into its sleeping pose in bed.
    void BedroomPosition();
    /// Puts a pet into the sleeping pose of the character number `number` (world position and
    /// rotation); false, and nothing changed, for a number outside 0 to 3.
    static bool placeInBed(ph::GameObject& pet, int32_t number);
    /// Clears the room for the character carousel (the pet goes, the panels hide, activities end)
    /// and opens the room's carousel. Nothing at all while a popup is up.
    void CharacterSelection();

    // ---- The bathroom routines: the toilet, the fart and tooth brushing.
    /// The toilet: the pet goes behind the fade, sits on the toilet for 10 seconds, comes back
    /// with a flush (NowLoo after 1 s, FadeOutStop, then RevertToIdle and GeneralPosFromLoo).
    void Loo();
    /// The pet on the toilet: its "Loo" clip, place and scale, the bathroom tools hidden.
    void NowLoo();
    /// The fade goes and the character selection button comes back.
    void FadeOutStop();
    /// The pet off the toilet: back at its bathroom place, the door open, the flush. Does
    /// nothing once the pet that went on the toilet is gone.
    void GeneralPosFromLoo();
    /// The fart button: the fart clip, then the smoke and the sound a quarter into it.
    void Fart();
    /// The smoke puff ("poof") behind the pet and the fart sound, if the fart still plays and
    /// the pet it was started on is still the room's.
    void FartParticles();
    /// The brush button: brushing on (the brush at the mouth), or off when it is on.
    void Brush();
    // ---- Gym, playground and dance (the room buttons).
    /// The walk button: the pet walks on the treadmill at speed 1, the gauge empty.
    void Walk();
    /// The run button: from rest the pet runs at speed 1; each press while it runs is one speed
    /// step faster (gauge 0.25, 0.5, 0.75, 1), and the press after the fastest starts over.
    void Run();
    /// Puts the pet on the treadmill with the clip `anim` (from rest after a cheer while the
    /// treadmill slides in) and ends the activity `animLength` seconds after the last press.
    void GymAnim(const std::string& anim, float animLength, float animSpeed);
    /// The gym routine (unstarted): after `waitTime` seconds it starts the counter and the clip,
    /// schedules the end, and after a wait of more than half a second the looping gym sound.
    ph::Routine GymAnimPlay(std::string anim, float animLength, float animSpeed, float waitTime);
    /// A routine (unstarted): a second later the state machine goes to "run".
    ph::Routine waitrun();
    /// The jump button: slides the trampoline in and launches the pet for five falls.
    void Trampoline();
    /// The playground routine (unstarted): a second later the pet is launched off the trampoline.
    ph::Routine PlayGroundAnimPlay();
    /// The dance button: the state machine dances to looping music until something else plays.
    void Dance();

    // ---- Activity teardown.
    /// Slides the treadmill out and stops its counter (only call it in the gym).
    void RemoveTreadmill();
    /// Slides the trampoline out and stops the playground routine.
    void RemoveTrampoline();
    /// Ends a trampoline run: the pet stands at its place again, frozen, idle.
    void BringBackCharacterToNormalAfterJump();

    /// The controller's own sound source (effects, snoring), or nullptr.
    [[nodiscard]] ph::AudioSource* soundSource() const { return soundSource_.get(); }
    /// Loop off and stop on the controller's sound source.
    void stopSoundSource();

private:
    /// Per frame while a pet is set: counts the trampoline falls and brings the pet back after
    /// the fifth.
    void watchJump();
    void setFill(float amount);
    void setShown(const ph::Handle<ph::GameObject>& object, bool shown);
    void hideTowel();
    /// One use of the fart or the dance: every third from the first on asks for an interstitial.
    void countFartOrDance();
    /// The pet a scheduled step was set up for is still the room's pet (not destroyed, not replaced).
    [[nodiscard]] bool stillThePet(const ph::Handle<ph::GameObject>& scheduledFor) const;
    /// Plays an effect clip on the controller's source when sound is on.
    void playEffect(const ph::AudioClipPtr& clip);
    /// Starts the gym routine held in gymRoutine (again, when it is already running).
    void startGymRoutine();
    void setMachineSpeed(float speed);
    /// Plays a clip on the controller's source, looping or once (the callers check the sound setting).
    void playOnSoundSource(const ph::AudioClipPtr& clip, bool loop);

    /// Uses of the fart and dance in this room visit (every third asks for an interstitial).
    int32_t count = 0;
    /// The gym routine; it runs under its own name so that every driver of it can be stopped.
    ph::Routine gymRoutine;
    /// Trampoline falls counted so far.
    int32_t countOfJump = 0;
    /// The playground routine, run under its own name like the gym's.
    ph::Routine playgroundRoutine;

    ph::Handle<ph::AudioSource> soundSource_;
    /// The pet that went on the toilet, and the one the pending fart smoke belongs to.
    ph::Handle<ph::GameObject> looPet_;
    ph::Handle<ph::GameObject> fartPet_;
};

}  // namespace game
