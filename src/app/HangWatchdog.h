#pragma once
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace app {

/// Watches the monkey's frames from a thread of its own: a frame whose logic runs longer than the
/// limit is a hang, and the crash reporter interrupts the main thread to print the report with
/// the stuck stack and exit 1. Test tooling only; the game's logic stays on the main thread.
class HangWatchdog {
public:
    /// Starts watching; frames are timed between frameBegins() and frameEnds() on this thread.
    explicit HangWatchdog(double limitSeconds);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

    /// A frame starts now (called on the main thread).
    void frameBegins() noexcept;
    /// The frame is over.
    void frameEnds() noexcept;

private:
    void watch();

    const double limit_;
    const pthread_t main_;
    std::atomic<long long> startedNs_{0};  // 0 between frames
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace app
