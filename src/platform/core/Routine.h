#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace ph {

/// What a routine waits for between two of its steps.
struct Wait {
    enum class Kind { NextFrame, Seconds, Until, Routine } kind = Kind::NextFrame;
    float seconds = 0.0f;                 ///< Kind::Seconds: scaled game seconds
    std::function<bool()> predicate;      ///< Kind::Until: resumes once this returns true
    uint32_t routineId = 0;               ///< Kind::Routine: resumes once that driver ends
};

/// A resumable routine written as a C++20 coroutine:
///   Routine Blink() { for (;;) { toggle(); co_await seconds(0.5f); } }
/// Copies share one coroutine, so the same routine started twice is resumed by both drivers.
class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    /// Owns the coroutine frame; destroyed with the last copy of the routine.
    struct Frame {
        CoHandle handle;
        explicit Frame(CoHandle h) : handle(h) {}
        ~Frame() { if (handle) handle.destroy(); }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    };

    struct promise_type {
        Wait current;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::make_shared<Frame>(CoHandle::from_promise(*this))); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    /// True when this holds a coroutine.
    [[nodiscard]] bool valid() const noexcept { return frame_ != nullptr; }
    /// True once the coroutine has run to its end.
    [[nodiscard]] bool done() const noexcept { return !frame_ || frame_->handle.done(); }
    [[nodiscard]] const std::shared_ptr<Frame>& frame() const noexcept { return frame_; }

private:
    explicit Routine(std::shared_ptr<Frame> f) : frame_(std::move(f)) {}
    std::shared_ptr<Frame> frame_;
};

/// Handle of one running driver of a routine (returned by startRoutine).
struct RoutineHandle {
    uint32_t id = 0;
    [[nodiscard]] bool valid() const noexcept { return id != 0; }
    [[nodiscard]] bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) noexcept { h.promise().current = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume in the next frame.
inline detail::WaitAwaiter nextFrame() { return {Wait{Wait::Kind::NextFrame, 0.0f, {}, 0}}; }
/// Resume after t seconds of scaled game time (frozen while the time scale is 0).
inline detail::WaitAwaiter seconds(float t) { return {Wait{Wait::Kind::Seconds, t, {}, 0}}; }
/// Resume in the first frame in which pred() returns true (checked once a frame).
inline detail::WaitAwaiter until(std::function<bool()> pred) { return {Wait{Wait::Kind::Until, 0.0f, std::move(pred), 0}}; }
/// Resume once another driver has finished or was stopped.
inline detail::WaitAwaiter finished(RoutineHandle h) { return {Wait{Wait::Kind::Routine, 0.0f, {}, h.id}}; }

}  // namespace ph
