#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PH_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PH_LEAK_CHECKED 1
#endif
#if defined(PH_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>
#endif

namespace app {

/// Sanitizer builds: looks for leaks now, at a quiet moment, instead of from the exit handlers.
/// At exit the libraries' own handlers wind their worker threads down (Mesa's renderer and shader
/// cache), and the leak checker, which stops every thread to read its stack, now and then crashes
/// on a thread that is just going away. Call it once everything of ours is torn down; the exit
/// check is then skipped. Other builds: nothing.
inline void checkLeaksNow() {
#if defined(PH_LEAK_CHECKED)
    // A context just destroyed may leave a driver thread on its way out; the check waits until the
    // process's threads have stood unchanged for a moment (at most two seconds).
    auto threads = [] {
        std::error_code ec;
        const std::filesystem::directory_iterator tasks("/proc/self/task", ec);
        return ec ? 0L : static_cast<long>(std::distance(tasks, std::filesystem::directory_iterator{}));
    };
    long last = threads();
    for (int steady = 0, waited = 0; steady < 5 && waited < 200; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const long now = threads();
        steady = now == last ? steady + 1 : 0;
        last = now;
    }
    __lsan_do_leak_check();
#endif
}

}  // namespace app
