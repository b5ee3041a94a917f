/*
 * Queues pointer and back key events and turns them into flags that hold for one frame. The
 * injection calls just append; poll applies events in order and leaves the rest queued once a
 * second press or release comes up. The static readers then report that frame's result, with
 * presses, touches and the back key hidden while blocked() is true.
 */
#include "platform/input/Input.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace ph {

// A thin face over the engine's input service, read by every behaviour that looks at the pointer.
Input& Input::get() {
    InputService* input = service<InputService>();
    PH_ASSERT(input, "the engine has no input service");
    return input->input();
}

bool Input::getMouseButtonDown(int button) {
    const Input& in = get();
    return button == 0 && !in.blocked() && in.down_;
}
bool Input::getMouseButton(int button) {
    const Input& in = get();
    return button == 0 && !in.blocked() && in.held_;
}
bool Input::getMouseButtonUp(int button) {
    const Input& in = get();
    return button == 0 && !in.blocked() && in.up_;
}
// Not filtered by blocked(): the position stays readable under an overlay.
glm::vec2 Input::mousePosition() { return get().position_; }

int Input::touchCount() {
    const Input& in = get();
    if (in.blocked()) return 0;
    // Counting the release frame lets getTouch report Ended or Canceled.
    return (in.held_ || in.up_) ? 1 : 0;
}

Touch Input::getTouch(int index) {
    const Input& in = get();
    Touch t;
    // This empty touch has phase Began, so check touchCount() before trusting the phase.
    if (index != 0 || touchCount() == 0) return t;
    t.position = in.position_;
    t.deltaPosition = in.position_ - in.lastPosition_;
    if (in.down_) t.phase = TouchPhase::Began;
    else if (in.up_) t.phase = in.cancelled_ ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::backKeyDown() {
    const Input& in = get();
    return !in.blocked() && in.back_;
}

void Input::pointerDown(glm::vec2 pos) { queue_.push_back({Kind::Down, pos, true}); }
void Input::pointerMove(glm::vec2 pos) { queue_.push_back({Kind::Move, pos, true}); }
void Input::pointerUp() { queue_.push_back({Kind::Up, {}, false}); }
void Input::pointerUp(glm::vec2 pos) { queue_.push_back({Kind::Up, pos, true}); }
void Input::pointerCancel() { queue_.push_back({Kind::Cancel, {}, false}); }
void Input::backKey() { queue_.push_back({Kind::Back, {}, false}); }

void Input::poll() {
    down_ = up_ = back_ = cancelled_ = backTaken_ = false;
    lastPosition_ = position_;
    bool transition = false;  // one press or release a frame
    while (!queue_.empty()) {
        const Event e = queue_.front();
        const bool isTransition = e.kind == Kind::Down || e.kind == Kind::Up || e.kind == Kind::Cancel;
        // The event stays at the front for the next poll, and those behind it wait too. Down, Up,
        // Down queued together take three polls.
        if (isTransition && transition) break;
        if (e.kind == Kind::Back && back_) break;
        queue_.pop_front();
        switch (e.kind) {
            case Kind::Down:
                // An ignored event does not use up the frame's one transition.
                if (held_) continue;  // already down: a second press without release is ignored
                // Cleared on the next press and not on release, so the game does not see the
                // overlay's release either.
                overlayPress_ = false;
                // Moving both positions keeps the jump from the previous touch out of
                // deltaPosition.
                position_ = lastPosition_ = e.pos;
                held_ = down_ = true;
                pressTaken_ = pressTakenByObject_ = false;
                transition = true;
                break;
            case Kind::Move: position_ = e.pos; break;
            case Kind::Up:
            case Kind::Cancel:
                if (!held_) continue;
                if (e.hasPos) position_ = e.pos;
                held_ = false;
                up_ = true;
                cancelled_ = e.kind == Kind::Cancel;
                transition = true;
                break;
            case Kind::Back: back_ = true; break;
        }
    }
}

void Input::reset() {
    // The position and the blocked_ flag survive a reset.
    queue_.clear();
    held_ = down_ = up_ = back_ = cancelled_ = pressTaken_ = pressTakenByObject_ = backTaken_ = overlayPress_ = false;
}

}  // namespace ph
