#pragma once
#include <pthread.h>

#include <cstdint>
#include <string>

namespace app {

/// The monkey's failure report, ready to print from a signal handler: the seed, the event being
/// played, the active scene, the last events and a backtrace. While installed, a crash (SIGSEGV,
/// SIGBUS, SIGFPE, SIGILL), an abort (a failed assertion, std::terminate), a hang and a sanitizer's
/// death print the report to stderr and end the process with exit code 1.
///
/// Under AddressSanitizer the fault signals stay with the sanitizer, which reports them first and
/// then reaches the report through its death callback. Test tooling only: the game never installs it.
class CrashReporter {
public:
    /// How many of the latest events the report lists.
    static constexpr int kRecentEvents = 20;

    /// Installs the handlers for a run with this seed; `dataDir` is named in the report.
    static void install(uint64_t seed, const std::string& dataDir);
    /// Restores the previous handlers (a run that ends normally).
    static void uninstall();

    /// The event now being played (its number from 1, and one line describing it).
    static void beginEvent(long long number, const std::string& description);
    /// The scene the game is in now.
    static void setScene(const std::string& scene);

    /// Prints the report to stderr (from normal code as well as from a handler): `reason` first,
    /// then the run's state, the latest events and, when `withBacktrace`, the calling thread's stack.
    static void print(const char* reason, bool withBacktrace);
    /// From the watchdog's thread: the main thread is stuck in a frame. It is interrupted to print
    /// the report with its own stack, and the process ends with exit code 1.
    static void reportHang(pthread_t mainThread, double seconds);
    /// Prints the report for `signal` and ends the process with exit code 1.
    [[noreturn]] static void failFromSignal(int signal);
};

}  // namespace app
