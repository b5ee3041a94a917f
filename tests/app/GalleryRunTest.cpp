// The built game, run as a player or a script would: the gallery scene headless and in a real
// window (under Xvfb), checked through its screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/GameRun.h"
#include "support/PngFile.h"
#include "support/BuildTree.h"

namespace {

namespace fs = std::filesystem;

// The tests start the game as a child process, have it save screenshots into a folder made for
// that one test, then decode the PNG files and judge them by counting colours or changed pixels.
// The exit code is checked before a picture is read. The folder is deleted after each test, failed
// or not, so its pictures and output don't outlive the run.
class GalleryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test runs going on at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("ph-gallery-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& args) {
        const std::string cmd = test::buildTreeDir() + "/pethouse --data-dir " + dir_.string() + " " + args +
                                " > " + (dir_ / "out.txt").string() + " 2>&1";
        // std::system returns a wait status, not the plain exit code the tests compare with.
        return test::gameExitCode(std::system(cmd.c_str()), (dir_ / "out.txt").string());
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }

    static size_t distinctColours(const ph::Image& img) {
        std::set<uint32_t> colours;
        // Samples every seventh RGBA pixel, 74058 of the 518400 in a 540 x 960 picture, so the
        // result can only undercount.
        for (size_t i = 0; i < img.pixels.size(); i += 4 * 7)
            colours.insert(uint32_t(img.pixels[i]) << 16 | uint32_t(img.pixels[i + 1]) << 8 | img.pixels[i + 2]);
        return colours.size();
    }
    static size_t changedPixels(const ph::Image& a, const ph::Image& b) {
        size_t n = 0;
        // The bound comes from a alone, so b must be at least as large.
        for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 24) {
                    // A pixel counts once, however many channels differ: 100 against 124 is
                    // unchanged, 125 is a change.
                    ++n;
                    break;
                }
        return n;
    }

    fs::path dir_;
};

TEST_F(GalleryRunTest, HeadlessRunDrawsTheGalleryAndItsParticlesMove) {
    ASSERT_EQ(run("--headless --scene Gallery --frames 80 --screenshot 60:" + file("a.png") + " --screenshot 75:" +
                  file("b.png")),
              0);
    const auto a = test::readPng(file("a.png"));
    const auto b = test::readPng(file("b.png"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, 540);
    EXPECT_EQ(a->height, 960);
    EXPECT_GT(distinctColours(*a), 200u) << "the picture looks blank";
    // Nothing else moves in the gallery: the difference between the frames is the particles.
    const size_t moved = changedPixels(*a, *b);
    EXPECT_GT(moved, 300u);
    // At most 51839 pixels, just under a tenth of the picture.
    EXPECT_LT(moved, size_t(a->width * a->height / 10));
}

TEST_F(GalleryRunTest, WindowedRunUnderXvfbShowsTheSameScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    ASSERT_EQ(run("--scene Gallery --frames 30 --screenshot 25:" + file("w.png")), 0);
    const auto w = test::readPng(file("w.png"));
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->width, 540);
    EXPECT_EQ(w->height, 960);
    EXPECT_GT(distinctColours(*w), 200u);
}

TEST_F(GalleryRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // Frame 2 lies within the three frames run, so the write is attempted.
    EXPECT_EQ(run("--headless --scene Gallery --frames 3 --screenshot 2:/nonexistent-folder/x.png"), 2);
}

}  // namespace
