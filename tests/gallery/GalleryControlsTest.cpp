// The gallery's controls on the real gallery scene, through taps on its buttons.
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "gallery/GalleryControls.h"
#include "platform/widgets/Label.h"
#include "support/TestGame.h"

namespace {

using test::TestGame;

// Each test gets its own game with the real Gallery scene loaded and stepped once. The two
// pointers refer to components in that scene, so they are looked up only after loading.
class GalleryControlsTest : public ::testing::Test {
protected:
    GalleryControlsTest() : g_(realAssets()) {}
    // Static because it runs while g_ is still being constructed.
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
        // A fatal failure here keeps the test body from running, so tests use both pointers
        // unchecked.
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
    // One tap more than there are captions: with three, the taps expect captions 0, 1, 2 and 0
    // again. The first tap must show caption 0, not 1.
    for (size_t i = 0; i <= captions.size(); ++i) {
        g_.tap("UI Root/Caption Button");
        EXPECT_EQ(text("UI Root/Caption Card/Caption"), captions[i % captions.size()]);
    }
    EXPECT_EQ(g_.errorCount(), 0u);
}

TEST_F(GalleryControlsTest, ClipButtonsPlayTheFigureAndTheSpeedButtonSwitchesEveryClip) {
    // Two clips a page: the second two are a page over.
    for (const char* clip : {"Wave", "Idle"}) {
        g_.tap(std::string("UI Root/Pages/Clips Page/") + clip);
        EXPECT_TRUE(figure_->isPlaying(clip)) << clip;
    }
    g_.tap("UI Root/Page Button");
    // Gives the page time to slide into place before its buttons are tapped.
    g_.advance(2.0f);
    for (const char* clip : {"Jump", "Spin"}) {
        g_.tap(std::string("UI Root/Pages/More Clips Page/") + clip);
        EXPECT_TRUE(figure_->isPlaying(clip)) << clip;
    }
    g_.tap("UI Root/Speed");
    for (const auto& c : figure_->clips()) EXPECT_FLOAT_EQ(c.speed(), 2.5f) << c.name();
    EXPECT_EQ(text("UI Root/Speed/Speed Label"), "x2.5");
    // Twice as fast and a half: the spin is over after its length / 2.5.
    g_.tap("UI Root/Pages/More Clips Page/Spin");
    // The extra 0.05 s is a margin past the expected end. A 1 s clip would end at 0.4 s and be
    // checked at 0.45 s, when it would still be playing at normal speed.
    g_.advance(figure_->length("Spin") / 2.5f + 0.05f);
    EXPECT_FALSE(figure_->isPlaying("Spin"));
    g_.tap("UI Root/Speed");
    for (const auto& c : figure_->clips()) EXPECT_FLOAT_EQ(c.speed(), 1.0f) << c.name();
    EXPECT_EQ(text("UI Root/Speed/Speed Label"), "x1");
}

TEST_F(GalleryControlsTest, ThePageButtonSpringsTheScrollViewThroughItsPagesAndBackToTheFirst) {
    ph::GameObject* pages = g_.find("UI Root/Pages");
    // Taken before any tap, since each page's offset is measured from here: page 2 sits two page
    // widths to the left.
    const glm::vec3 rest = pages->transform().localPosition();
    // The steps below depend on three pages: two taps reach pages 1 and 2, and the third wraps to
    // 0.
    ASSERT_EQ(controls_->pageCount, 3);
    for (int page = 1; page <= 2; ++page) {
        g_.tap("UI Root/Page Button");
        g_.advance(2.0f);
        EXPECT_EQ(controls_->page(), page);
        EXPECT_NEAR(pages->transform().localPosition().x, rest.x - controls_->pageWidth * float(page), 0.01f);
    }
    // The ad buttons are in view now and take taps; a rewarded video run to its end says so on
    // the caption card.
    g_.tap("UI Root/Pages/Ads Page/Rewarded");
    g_.advance(5.5f);
    EXPECT_EQ(text("UI Root/Caption Card/Caption"), "Reward!");
    g_.tap("UI Root/Page Button");
    g_.advance(2.0f);
    EXPECT_EQ(controls_->page(), 0);
    EXPECT_NEAR(pages->transform().localPosition().x, rest.x, 0.01f);
}

}  // namespace
