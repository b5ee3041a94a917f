// The command line: flags, values, and one line for anything malformed.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Builds an argv as main would get it, with the program name first, and returns no options when
// parsing fails, with the reason in error. The pointers lead into the strings of args, which is
// taken by value to give writable buffers that last until the call returns.
std::optional<app::Options> parse(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv;
    static std::string prog = "pethouse";
    argv.push_back(prog.data());
    for (auto& a : args) argv.push_back(a.data());
    return app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLineTest, FlagsAndValuesAreRead) {
    std::string error;
    // Mixes both spellings of a value, "--fps=30" and "--frames 400", and repeats --screenshot,
    // which must add to the list in order, not replace the earlier entry.
    auto o = parse({"--headless", "--frames", "400", "--fps=30", "--screenshot", "10:a.png", "--screenshot", "20:b.png",
                    "--scene", "MainRoom", "--seed", "9", "--ads", "delay=2.5", "--no-open", "--slow-frame-ms", "8.3"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->engine.headless);
    EXPECT_EQ(o->frames, 400);
    EXPECT_FLOAT_EQ(o->engine.fps, 30.0f);
    ASSERT_EQ(o->engine.screenshots.size(), 2u);
    EXPECT_EQ(o->engine.screenshots[1].first, 20u);
    EXPECT_EQ(o->engine.screenshots[1].second, "b.png");
    EXPECT_EQ(o->engine.startScene, "MainRoom");
    EXPECT_TRUE(o->engine.seedSet);
    EXPECT_EQ(o->engine.seed, 9u);
    EXPECT_EQ(o->engine.ads, "delay=2.5");
    EXPECT_TRUE(o->engine.noOpen);
    EXPECT_NEAR(o->engine.slowFrameMs, 8.3, 1e-5);
}

TEST(CommandLineTest, TheMonkeyRunsHeadlessWithoutDrawingUnlessAsked) {
    std::string error;
    // The part before the colon is the seed, the part after it the number of events.
    auto o = parse({"--monkey", "7:500"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->monkey);
    EXPECT_EQ(o->monkeySeed, 7u);
    EXPECT_EQ(o->monkeyEvents, 500);
    EXPECT_TRUE(o->engine.headless);
    EXPECT_FALSE(o->engine.render);
    // Here --render comes before --monkey, so the monkey's own default of not drawing must not
    // overwrite it. Without a colon the event count falls back to 20000.
    auto drawn = parse({"--render", "--monkey", "7"}, error);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->engine.render);
    EXPECT_EQ(drawn->monkeyEvents, 20000);
}

TEST(CommandLineTest, MalformedFlagsGiveOneLine) {
    // Each entry is a whole command line. Besides unknown flags and bad numbers, it has a value
    // given to a plain switch (--headless=yes) and a flag refused on its own
    // (--until-script-ends).
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--fps", "0"},
        {"--screenshot", "x.png"}, {"--screenshot", "5:"}, {"--ads", "sometimes"}, {"--monkey", "a:b"},
        {"--seed", "-3"}, {"--headless=yes"}, {"--until-script-ends"}, {"--slow-frame-ms", "0"},
        {"--slow-frame-ms", "soon"},
    };
    for (auto& args : bad) {
        // Fresh for each case, so a message left by the one before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
