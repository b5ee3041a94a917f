#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "shell/RoomState.h"
#include "platform/core/Routine.h"

namespace ph {
class GameObject;
class ParticleSystem;
}  // namespace ph

namespace game {

class DetectActions;

/// A bathroom tool the child drags with one finger: the toilet door, the shower, the scrubbing
/// tools (sponge, soap, bucket) and the toothbrush. While held it follows the finger at its own
/// depth from the camera (the shower stays in the upper 30% of the screen); let go, it glides
/// back to where it started, except the toothbrush, which stays where it was let go.
///
/// The door slides on a rail and, pushed to its closed end with no foam on the pet, sends the
/// pet to the toilet. The shower held over the pet (world x 0 to 3.5) washes the foam spots off,
/// one spot every third frame; let go over a clean pet it rewards it with sparkles (and the cat
/// with its towel). The toothbrush slides on its rail and sprays toothpaste while held.
///
/// No tool moves while the pet is on the toilet or brushing, or while a panel, the loader or a
/// popup is up; the object named "brush" (the toothbrush the pet holds) never moves.
class ObjectMotion : public ph::Behaviour {
public:
    /// A bathroom tool is being held; the pet ignores touches meanwhile (RoomState::toolHeld, which
    /// the shell's guards read).
    static inline bool& bathroomObjectsDragged = RoomState::toolHeld;

    /// Where the tool returns on release: its place before its first frame. The room set-up and
    /// the carousel move the door for the taller pets and set this to the door's new place.
    glm::vec3 myOriginalPos{0.0f};
    // ---- Authored.
    bool isScrub = false;   ///< a scrubbing tool (sponge, soap, bucket)
    bool isBrush = false;   ///< the toothbrush tool
    bool isShower = false;  ///< the shower
    ph::Handle<ph::GameObject> showerAlpha;  ///< the shower's overlays, gone at its first grab
    ph::Handle<ph::GameObject> pipeAlpha;
    bool isDoor = false;  ///< the toilet door
    float maxX = 0.0f;    ///< the rail of the door and the toothbrush, world x; minX is the
    float minX = 0.0f;    ///< door's closed end
    ph::Handle<ph::GameObject> starsAfterWash;           ///< the sparkles copied over a clean pet
    ph::Handle<ph::ParticleSystem> toothpasteParticles;  ///< the toothbrush's spray
    ph::Handle<ph::ParticleSystem> waterSpray;           ///< the shower's water while held (optional)

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void awake() override;
    void onMouseDown() override;
    void onMouseDrag() override;
    void onMouseUp() override;
    /// A tool that goes while held (the room left mid-drag) lets the pet be touched again.
    void onDestroy() override;

    /// Keeps the door and the toothbrush on their rail; the door, pushed to its closed end with no
    /// foam on the pet, starts the toilet and shuts.
    void BrushingConstraints();
    /// The glide back to myOriginalPos at 15 units a second, until within 0.1 of it.
    ph::Routine MoveToPosition();

    /// The shower's washing counter (0 to 2): a visible spot goes on the pass after it reached 2.
    [[nodiscard]] int32_t washCount() const noexcept { return noOfTimesCleaned; }
    /// The current touch may move the tool.
    [[nodiscard]] bool movable() const noexcept { return canMove; }

    /// How far up the screen the shower stays at least, as a fraction of its height.
    static constexpr float kShowerLowest = 0.7f;
    /// The shower washes only while over the pet's place, world x between these.
    static constexpr float kWashFromX = 0.0f;
    static constexpr float kWashToX = 3.5f;
    /// Spots within this world x distance of the shower are under it.
    static constexpr float kWashReach = 0.5f;
    /// The glide back: speed (units a second) and how close counts as home.
    static constexpr float kGlideSpeed = 15.0f;
    static constexpr float kHomeDistance = 0.1f;
    /// The door starts the toilet this close (world x) to its closed end.
    static constexpr float kDoorCloseMargin = 2.0f;
    /// How long the sparkles of a clean pet last, seconds.
    static constexpr float kSparkleSeconds = 1.0f;

private:
    /// The clean-up of the tool's first grab in this room visit: its own tweens, the shower's overlays.
    void firstGrab();
    /// The tool's work as it is grabbed: its sound, the toothpaste, the rail; the pet back to idle
    /// for the shower and the scrubbing tools.
    void startWorking();
    /// The tool at the world point under the finger, at the tool's own depth from the camera.
    void placeUnderFinger();
    /// One washing pass of the shower over the foam spots.
    void washingPass();
    /// The shower let go: the reward when no foam is left.
    void releaseShower();
    void rewardCleanPet();
    void playSound();
    void stopSound();

    ph::Handle<DetectActions> characterActions;
    bool startedBrushing = false;
    bool once = false;
    bool canMove = false;
    int32_t noOfTimesCleaned = 0;
    bool held_ = false;  ///< this tool raised bathroomObjectsDragged and has not been let go
};

}  // namespace game
