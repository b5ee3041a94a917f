/*
 * Times frames from a second thread and steps in when one runs too long. The main thread stores a
 * start time or 0 in an atomic, and the watching thread polls it, so marking a frame never takes a
 * lock.
 */
#include "app/HangWatchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "app/CrashReporter.h"

namespace app {
namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

HangWatchdog::HangWatchdog(double limitSeconds)
    : limit_(limitSeconds), main_(pthread_self()), thread_([this] { watch(); }) {}

// The flag is a plain bool, so it is set under the mutex the waiting thread reads it with. The
// join keeps the members alive until that thread has left them.
HangWatchdog::~HangWatchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HangWatchdog::frameBegins() noexcept { startedNs_.store(nowNs(), std::memory_order_relaxed); }

void HangWatchdog::frameEnds() noexcept { startedNs_.store(0, std::memory_order_relaxed); }

void HangWatchdog::watch() {
    const auto limitNs = static_cast<long long>(limit_ * 1e9);
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
        const long long started = startedNs_.load(std::memory_order_relaxed);
        // Zero means no frame is running, so idle time between frames never counts.
        if (started == 0 || nowNs() - started <= limitNs) continue;
        CrashReporter::reportHang(main_, limit_);
        // The main thread prints and exits; if it cannot even do that, end the run from here.
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return stop_; })) return;
        static const char line[] = "==== monkey: the hung main thread did not answer; exiting\n";
        (void)::write(STDERR_FILENO, line, sizeof line - 1);
        _exit(1);
    }
}

}  // namespace app
