// The monkey's failure report from a dying process: a crash, a failed assertion, a hang and a
// sanitizer's report each print the seed, the event, the scene and the last events, and exit 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "app/CrashReporter.h"
#include "app/HangWatchdog.h"
#include "platform/core/Assert.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

// A run that got to event 25 in the scene "Menu".
void playedSome() {
    app::CrashReporter::install(42, "/tmp/monkey-data");
    app::CrashReporter::setScene("Menu");
    for (int i = 1; i <= 25; ++i) app::CrashReporter::beginEvent(i, "#" + std::to_string(i) + " tap (1, 2)");
}

// What every report holds: the seed, the event, the scene, the 20 latest events oldest first.
const char* const kState = "seed 42, event 25, scene \"Menu\".*data folder \\(kept\\): /tmp/monkey-data"
                           ".*last events, oldest first:\n    #6 tap \\(1, 2\\)\n.*#25 tap \\(1, 2\\)\n";

void crash() {
    playedSome();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

void failAnAssertion() {
    playedSome();
    const bool petExists = false;
    PH_ASSERT(petExists, "the room has a pet");
}

void hang() {
    playedSome();
    app::HangWatchdog watchdog(1.0);
    watchdog.frameBegins();
    for (;;) pause();
}

void useAfterFree() {
    playedSome();
    auto* pets = new std::vector<int>(3, 1);
    delete pets;
    volatile size_t n = pets->size();
    (void)n;
}

class CrashReporterDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CrashReporterDeathTest, ACrashPrintsTheReportWithABacktraceAndExitsWith1) {
    EXPECT_EXIT(crash(), ::testing::ExitedWithCode(1), std::string("FAILED: (a crash|a sanitizer report|an abort).*") + kState);
    EXPECT_EXIT(crash(), ::testing::ExitedWithCode(1), "backtrace|AddressSanitizer|runtime error");
}

TEST_F(CrashReporterDeathTest, AFailedAssertionPrintsItsMessageThenTheReport) {
    EXPECT_EXIT(failAnAssertion(), ::testing::ExitedWithCode(1), std::string("assertion failed: petExists: the room has a pet.*FAILED: an abort.*") +
                                          kState + ".*backtrace");
}

TEST_F(CrashReporterDeathTest, AFrameThatNeverEndsIsAHang) {
    EXPECT_EXIT(hang(), ::testing::ExitedWithCode(1), std::string("FAILED: a hang \\(a frame's logic has run for more than 1 s\\).*") +
                                          kState + ".*backtrace");
}

TEST_F(CrashReporterDeathTest, ASanitizerReportEndsInTheReport) {
    if (!__sanitizer_set_death_callback) GTEST_SKIP() << "this build has no sanitizer";
    EXPECT_EXIT(useAfterFree(), ::testing::ExitedWithCode(1), std::string("FAILED: a sanitizer report.*") + kState);
}

void framesInTime() {
    playedSome();
    {
        app::HangWatchdog watchdog(0.2);
        for (int i = 0; i < 5; ++i) {
            watchdog.frameBegins();
            usleep(60 * 1000);
            watchdog.frameEnds();
            usleep(150 * 1000);  // between frames the clock does not run
        }
    }
    _exit(0);
}

TEST_F(CrashReporterDeathTest, FramesThatEndInTimeAreNoHang) {
    EXPECT_EXIT(framesInTime(), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
