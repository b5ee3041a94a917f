#pragma once
#include <deque>

#include <glm/vec2.hpp>

namespace ph {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen; positions in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// The pointer (mouse button 0 and touch 0 are one pointer), and the back key.
/// Devices, the input script and tests feed it through the same injection calls; the events are
/// applied at the next poll (frame step 2), at most one press or release per frame so that a quick
/// click is never lost.
class Input {
public:
    // --- What behaviours read (static, for the engine's one pointer).
    /// The button went down this frame (only button 0 exists).
    [[nodiscard]] static bool getMouseButtonDown(int button);
    [[nodiscard]] static bool getMouseButton(int button);
    [[nodiscard]] static bool getMouseButtonUp(int button);
    /// Pointer position in pixels from the bottom left.
    [[nodiscard]] static glm::vec2 mousePosition();
    /// Fingers on the screen, counting one that lifts this frame.
    [[nodiscard]] static int touchCount();
    [[nodiscard]] static Touch getTouch(int index);
    /// The device's back key went down this frame.
    [[nodiscard]] static bool backKeyDown();

    // --- Injection (window events, the input script, tests).
    void pointerDown(glm::vec2 pos);
    void pointerMove(glm::vec2 pos);
    void pointerUp();
    void pointerUp(glm::vec2 pos);
    /// The finger was taken away by the system (touch cancelled).
    void pointerCancel();
    void backKey();

    /// Frame step 2: applies queued events.
    void poll();
    /// Forgets held state and queued events (scene tests start clean).
    void reset();

    // --- For the widget and collider dispatch of the current press.
    /// A widget took the current press: colliders do not see it.
    void setPressTaken(bool taken) noexcept { pressTaken_ = taken; }
    [[nodiscard]] bool pressTaken() const noexcept { return pressTaken_; }
    /// A touched collider's object answers touches itself (a tool, a room object): it has the
    /// current press, its drags and its release, and the pet's own touch handling leaves them be.
    void setPressTakenByObject(bool taken) noexcept { pressTakenByObject_ = taken; }
    [[nodiscard]] bool pressTakenByObject() const noexcept { return pressTakenByObject_; }
    /// A panel closed itself on this frame's back key: handlers that run after it this frame see
    /// the key as spent (those before it still see the panel up). Cleared at every poll.
    void setBackKeyTaken(bool taken) noexcept { backTaken_ = taken; }
    [[nodiscard]] bool backKeyTaken() const noexcept { return backTaken_; }
    /// Forgets this frame's back key: it came before the child could see the screen it would act on.
    void dropBackKey() noexcept { back_ = false; }
    /// While a full-screen overlay (an ad) is up the game sees no pointer and no back key.
    void setBlocked(bool blocked) noexcept { blocked_ = blocked; }
    /// Blocked by a full-screen overlay, or the current press is an overlay's (see takePressForOverlay).
    [[nodiscard]] bool blocked() const noexcept { return blocked_ || overlayPress_; }
    /// The press that began this frame landed on an overlay that is not full-screen (a banner): the
    /// game sees none of it, up to and including its release.
    void takePressForOverlay() noexcept { overlayPress_ = true; }
    /// The unfiltered state, for overlays that take input while the game is blocked.
    [[nodiscard]] bool rawDown() const noexcept { return down_; }
    [[nodiscard]] bool rawHeld() const noexcept { return held_; }
    [[nodiscard]] bool rawUp() const noexcept { return up_; }
    [[nodiscard]] bool rawBack() const noexcept { return back_; }
    [[nodiscard]] glm::vec2 rawPosition() const noexcept { return position_; }

    static Input& get();

private:
    enum class Kind { Down, Move, Up, Cancel, Back };
    struct Event {
        Kind kind;
        glm::vec2 pos;
        bool hasPos;
    };
    std::deque<Event> queue_;
    glm::vec2 position_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    bool held_ = false, down_ = false, up_ = false, back_ = false, cancelled_ = false;
    bool pressTaken_ = false;
    bool pressTakenByObject_ = false;
    bool backTaken_ = false;
    bool blocked_ = false;
    bool overlayPress_ = false;
};

}  // namespace ph
