// --screenshot FRAME:FILE writes the frame as shown; code can read a frame back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Screenshot.h"
#include "support/PngFile.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

// Runs games that are told in their options which frames to save, then checks the files against
// what was drawn. Stepping drives it all: a file appears once its frame has been stepped, a path
// that cannot be written becomes the engine's fatal error, and a frame still waiting at shutdown
// counts as one error.
TEST(ScreenshotTest, TheChosenFramesAreWrittenAsTheyAreShown) {
    test::TestGame::Options o;
    o.render = true;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::string dir = std::filesystem::temp_directory_path() / ("ph-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    o.extra.screenshots = {{2, dir + "/two.png"}, {4, dir + "/four.png"}};
    {
        test::TestGame g(o);
        g.loadScene({{"objects",
                      {rendertest::cameraObject({{"clearColor", {0.0, 0.5, 1.0}}}),
                       rendertest::meshObject("Block", "cube", {1, 1, 0}, "Unlit", {0, -2, 0}, 2.0f)}}});
        g.step(2);
        ASSERT_TRUE(std::filesystem::exists(dir + "/two.png"));
        EXPECT_FALSE(std::filesystem::exists(dir + "/four.png"));
        // Taken before any further step, so this is still frame 2 and must match the file byte for
        // byte.
        const auto shown = ph::Screenshot::capture();
        const auto png = test::readPng(dir + "/two.png");
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(png->width, 540);
        EXPECT_EQ(png->height, 960);
        EXPECT_EQ(png->pixels, shown->pixels);
        // Rows run from the top: the sky above, the yellow block below the middle.
        EXPECT_TRUE(rendertest::near(png->at(270, 10), {0, 128, 255, 255}, 2));
        // Here y counts up from the bottom, unlike the row number above: 480 - 110 = 370 lies 110
        // pixels under the middle.
        EXPECT_TRUE(rendertest::near(png->atScreen(270, 480 - 110), {255, 255, 0, 255}));
        g.step(2);
        EXPECT_TRUE(std::filesystem::exists(dir + "/four.png"));
        EXPECT_EQ(g.events("screenshot").size(), 2u);
    }
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotTest, AFileThatCannotBeWrittenEndsTheRun) {
    test::TestGame::Options o;
    o.render = true;
    o.extra.screenshots = {{1, "/nonexistent-folder/shot.png"}};
    test::TestGame g(o);
    g.loadScene({{"objects", {rendertest::cameraObject()}}});
    g.step();
    EXPECT_NE(g.engine().fatalError().find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST(ScreenshotTest, AFrameTheRunNeverReachesIsReported) {
    test::TestGame::Options o;
    o.render = true;
    o.extra.screenshots = {{500, "/tmp/never.png"}};
    auto g = std::make_unique<test::TestGame>(o);
    g->step(2);
    const size_t before = g->errorCount();
    // Shut down by hand while the game object still exists, so that its error count can be read
    // afterwards.
    g->engine().shutdown();
    EXPECT_EQ(g->errorCount(), before + 1);
}

}  // namespace
