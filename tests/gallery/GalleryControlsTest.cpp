// The gallery's controls on the real gallery scene, through taps on its buttons.
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "gallery/GalleryControls.h"
#include "platform/widgets/Label.h"
#include "support/TestGame.h"

namespace {

using test::TestGame;

class GalleryControlsTest : public ::testing::Test {
protected:
    GalleryControlsTest() : g_(realAssets()) {}
    static TestGame::Options realAssets() {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.ads = "ready";
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(g_.loadScene("Gallery"));
        g_.step();
        controls_ = g_.component<game::GalleryControls>("UI Root");
        figure_ = g_.component<ph::ClipPlayer>("Figure");
        ASSERT_TRUE(controls_ && figure_);
    }
    std::string text(const char* path) { return g_.component<ph::Label>(path)->text; }

    TestGame g_;
    game::GalleryControls* controls_ = nullptr;
    ph::ClipPlayer* figure_ = nullptr;
};

TEST_F(GalleryControlsTest, TheCaptionButtonStepsThroughTheCaptionsAndStartsOverAfterTheLast) {
    const auto& captions = controls_->captions;
    ASSERT_GE(captions.size(), 2u);
    for (size_t i = 0; i <= captions.size(); ++i) {
        g_.tap("UI Root/Caption Button");
        EXPECT_EQ(text("UI Root/Caption Card/Caption"), captions[i % captions.size()]);
    }
    EXPECT_EQ(g_.errorCount(), 0u);
}

TEST_F(GalleryControlsTest, ClipButtonsPlayTheFigureAndTheSpeedButtonSwitchesEveryClip) {
    for (const char* clip : {"Wave", "Jump", "Spin", "Idle"}) {
        g_.tap(std::string("UI Root/Pages/Clips Page/") + clip);
        EXPECT_TRUE(figure_->isPlaying(clip)) << clip;
    }
    g_.tap("UI Root/Speed");
    for (const auto& c : figure_->clips()) EXPECT_FLOAT_EQ(c.speed(), 2.5f) << c.name();
    EXPECT_EQ(text("UI Root/Speed/Speed Label"), "x2.5");
    // Twice as fast and a half: the wave is over after its length / 2.5.
    g_.tap("UI Root/Pages/Clips Page/Wave");
    g_.advance(figure_->length("Wave") / 2.5f + 0.05f);
    EXPECT_FALSE(figure_->isPlaying("Wave"));
    g_.tap("UI Root/Speed");
    for (const auto& c : figure_->clips()) EXPECT_FLOAT_EQ(c.speed(), 1.0f) << c.name();
    EXPECT_EQ(text("UI Root/Speed/Speed Label"), "x1");
}

TEST_F(GalleryControlsTest, ThePageButtonSpringsTheScrollViewToTheAdsPageAndBack) {
    ph::GameObject* pages = g_.find("UI Root/Pages");
    const glm::vec3 rest = pages->transform().localPosition();
    g_.tap("UI Root/Page Button");
    g_.advance(2.0f);
    EXPECT_NEAR(pages->transform().localPosition().x, rest.x - controls_->pageWidth, 0.01f);
    // The ad buttons are in view now and take taps; a rewarded video run to its end says so.
    g_.tap("UI Root/Pages/Ads Page/Rewarded");
    g_.advance(5.5f);
    EXPECT_EQ(text("UI Root/Pages/Ads Page/Ad Result"), "Reward!");
    g_.tap("UI Root/Page Button");
    g_.advance(2.0f);
    EXPECT_NEAR(pages->transform().localPosition().x, rest.x, 0.01f);
}

}  // namespace
