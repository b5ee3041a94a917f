#include "app/CrashReporter.h"

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

// The sanitizers' runtime, when one is linked in (weak: absent in a normal build).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

// g++ builds UndefinedBehaviorSanitizer as a runtime of its own, which does not call the address
// sanitizer's death callback: its reports end in abort() instead, where the crash report follows
// them. Read only by that runtime; UBSAN_OPTIONS can still change it.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }

namespace app {
namespace {

constexpr int kLine = 240;
// The faults, the abort, and the watchdog's call for a hang.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGUSR2};
constexpr int kHangSignal = SIGUSR2;

// Everything the report prints is kept here, already formatted, so that a signal handler only
// copies bytes out (no allocation, no locks).
struct State {
    bool installed = false;
    uint64_t seed = 0;
    char dataDir[512] = {};
    char scene[160] = {};
    char hangReason[160] = {};
    std::atomic<long long> event{0};
    char recent[CrashReporter::kRecentEvents][kLine] = {};
    long long recentCount = 0;
    std::atomic<bool> printing{false};
    struct sigaction previous[std::size(kSignals)] = {};
    bool ours[std::size(kSignals)] = {};
};
State g;

// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char gAltStack[64 * 1024];

void say(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Unsigned decimal into `out` (at least 24 bytes), without the C library's locale machinery.
const char* decimal(unsigned long long v, char* out) {
    char tmp[24];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
    out[n] = '\0';
    return out;
}

void copyText(char* dst, size_t size, const std::string& src) {
    const size_t n = std::min(size - 1, src.size());
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

const char* reasonFor(int signal) {
    switch (signal) {
        case SIGSEGV: return "a crash (SIGSEGV: a bad memory access)";
        case SIGBUS: return "a crash (SIGBUS: a bad memory access)";
        case SIGFPE: return "a crash (SIGFPE: an arithmetic fault)";
        case SIGILL: return "a crash (SIGILL: an illegal instruction)";
        case SIGABRT: return "an abort (a failed assertion, std::terminate or a sanitizer)";
        case kHangSignal: return g.hangReason;
        default: return "a fatal signal";
    }
}

void onSignal(int signal) { CrashReporter::failFromSignal(signal); }

void onSanitizerDeath() {
    CrashReporter::print("a sanitizer report (above)", false);
    _exit(1);
}

}  // namespace

void CrashReporter::install(uint64_t seed, const std::string& dataDir) {
    g.seed = seed;
    copyText(g.dataDir, sizeof g.dataDir, dataDir);
    g.event = 0;
    g.recentCount = 0;
    g.printing = false;
    // backtrace() loads its unwinder on first use, which allocates: do it now, not in a handler.
    void* warm[4];
    (void)backtrace(warm, 4);
    stack_t alt{};
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof gAltStack;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &g.previous[i]);
        const bool taken = g.previous[i].sa_handler != SIG_DFL && g.previous[i].sa_handler != SIG_IGN;
        // A fault handler that is already there belongs to a sanitizer: it reports the fault
        // better than we can, then comes to us through its death callback.
        const bool fault = kSignals[i] != SIGABRT && kSignals[i] != kHangSignal;
        g.ours[i] = !(taken && fault);
        if (!g.ours[i]) continue;
        if (kSignals[i] == SIGSEGV) sigaltstack(&alt, nullptr);
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_ONSTACK;
        sigaction(kSignals[i], &sa, nullptr);
    }
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
    g.installed = true;
}

void CrashReporter::uninstall() {
    if (!g.installed) return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (g.ours[i]) sigaction(kSignals[i], &g.previous[i], nullptr);
    // The sanitizer's death callback stays: a leak found at exit still fails the run, with the report.
    g.installed = false;
}

void CrashReporter::beginEvent(long long number, const std::string& description) {
    char* slot = g.recent[g.recentCount % kRecentEvents];
    slot[0] = '\0';  // a handler reading now sees an empty line, never a torn one
    copyText(slot, kLine, description);
    ++g.recentCount;
    g.event = number;
}

void CrashReporter::setScene(const std::string& scene) { copyText(g.scene, sizeof g.scene, scene); }

void CrashReporter::print(const char* reason, bool withBacktrace) {
    // One report only: a fault while reporting, or the abort after a sanitizer's death, adds nothing.
    if (g.printing.exchange(true)) return;
    char num[24];
    say("\n==== monkey: FAILED: ");
    say(reason);
    say("\n  seed ");
    say(decimal(g.seed, num));
    say(", event ");
    say(decimal(static_cast<unsigned long long>(std::max(0LL, g.event.load())), num));
    say(", scene ");
    if (g.scene[0]) {
        say("\"");
        say(g.scene);
        say("\"");
    } else {
        say("(none loaded)");
    }
    say("\n  replay: --monkey ");
    say(decimal(g.seed, num));
    say(":");
    say(decimal(static_cast<unsigned long long>(std::max(0LL, g.event.load())), num));
    say(" with this run's other flags plays the same events up to this one\n");
    if (g.dataDir[0]) {
        say("  data folder (kept): ");
        say(g.dataDir);
        say("\n");
    }
    say("  last events, oldest first:\n");
    const long long first = std::max(0LL, g.recentCount - kRecentEvents);
    for (long long i = first; i < g.recentCount; ++i) {
        say("    ");
        say(g.recent[i % kRecentEvents]);
        say("\n");
    }
    if (withBacktrace) {
        say("  backtrace (addresses: addr2line -Cfpe pethouse +OFFSET):\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
    }
    say("==== end of the monkey's report\n");
}

void CrashReporter::reportHang(pthread_t mainThread, double seconds) {
    std::snprintf(g.hangReason, sizeof g.hangReason, "a hang (a frame's logic has run for more than %.0f s)", seconds);
    pthread_kill(mainThread, kHangSignal);
}

void CrashReporter::failFromSignal(int signal) {
    print(reasonFor(signal), true);
    _exit(1);
}

}  // namespace app
