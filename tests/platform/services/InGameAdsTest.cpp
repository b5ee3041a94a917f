// The in-game ad service: readiness per kind, the full-screen overlays' timing, the input block
// while they are up, the banner, the event log and what the overlays draw.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/InGameAds.h"
#include "platform/services/OverlayHost.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"

using test::TestGame;

namespace {

// Counts what the game's behaviours see of the pointer and the back key.
struct PointerWatcher : ph::Behaviour {
    // The counters add up over the whole test and are not reset, so a test compares totals. A
    // touch frame is a frame with at least one finger down, so two fingers in one frame still add
    // 1.
    int downs = 0, ups = 0, backs = 0, touchFrames = 0;
    void update() override {
        downs += ph::Input::getMouseButtonDown(0);
        ups += ph::Input::getMouseButtonUp(0);
        backs += ph::Input::backKeyDown();
        touchFrames += ph::Input::touchCount() > 0;
    }
};

// Each argument is the readiness setting of one kind, passed on as text. The tests use "never",
// "ready" and "delay=N", where N is the loading time in seconds.
TestGame::Options withAds(const char* banner, const char* interstitial, const char* rewarded) {
    TestGame::Options o;
    o.extra.deployment = {{"ads", {{"banner", banner}, {"interstitial", interstitial}, {"rewarded", rewarded}}}};
    return o;
}

class InGameAdsTest : public ::testing::Test {
protected:
    // Builds a fresh game from the options and looks up the service again. It may run several
    // times in one test; each run makes the earlier ads and watcher pointers stale, so they are
    // set anew here.
    void start(TestGame::Options options) {
        // Without the reset, the assignment below would construct the new game while the old one
        // was still alive.
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(options));
        ads = g->engine().service<ph::InGameAds>();
        ASSERT_NE(ads, nullptr);
        watcher = g->world().createObject("watcher").addComponent<PointerWatcher>();
        // This frame counts towards the game's time, which is why a test that needs an exact
        // moment subtracts one frame.
        g->step();  // the watcher starts
    }
    // Flattens the "ad" events into "kind:action" strings in the order they were logged, so a test
    // can compare the whole sequence at once. An event without a kind shows as "-:action".
    std::vector<std::string> adLog() const {
        std::vector<std::string> out;
        for (auto& e : g->events("ad")) out.push_back(e.value("kind", std::string("-")) + ":" + e["action"].get<std::string>());
        return out;
    }
    glm::vec2 screen() { return g->engine().screenSize(); }
    glm::vec2 closeButton() { return ph::Overlay::closeButtonRect(screen()).centre(); }
    bool blocked() { return ph::Input::get().blocked(); }

    // Owns the engine. The two raw pointers below point into it and are valid only until g is
    // replaced.
    std::unique_ptr<TestGame> g;
    ph::InGameAds* ads = nullptr;
    PointerWatcher* watcher = nullptr;
};

TEST_F(InGameAdsTest, ReadinessFollowsTheConfigPerKindAndComesBackAfterEachShow) {
    start(withAds("never", "delay=2", "ready"));
    EXPECT_FALSE(ads->isInterstitialReady());
    EXPECT_TRUE(ads->isRewardedVideoReady());
    // One frame has already run in start(), so this stops at 1.9 s, just short of the 2 s delay.
    // The next 0.1 s completes it.
    g->advance(1.9f - g->frameTime());
    EXPECT_FALSE(ads->isInterstitialReady());
    g->advance(0.1f);
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_TRUE(adLog().empty());  // readiness checks are not logged

    ads->showInterstitial();
    EXPECT_FALSE(ads->isInterstitialReady());
    EXPECT_FALSE(ads->isRewardedVideoReady());  // one full-screen ad at a time
    // Two seconds are enough for the close to be on offer, so the back key is accepted.
    g->advance(2.0f);
    g->back();
    g->step();
    ASSERT_EQ(ads->fullScreenAd(), nullptr);
    EXPECT_TRUE(ads->isRewardedVideoReady());   // "ready" is ready again at once
    // More than 2 s have passed since the ad was shown, yet the next one is not ready: the delay
    // runs again from the close, not from the show.
    EXPECT_FALSE(ads->isInterstitialReady());   // the next interstitial loads for 2 s
    g->advance(2.0f);
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_EQ(adLog(), (std::vector<std::string>{"interstitial:requested", "interstitial:shown", "interstitial:closed"}));
}

TEST_F(InGameAdsTest, TheAdsOverrideOfTheCommandLineSetsAllThreeKinds) {
    // The deployment settings say "ready" for all three, so anything missing below can only come
    // from the override.
    auto options = withAds("ready", "ready", "ready");
    options.extra.ads = "never";
    start(std::move(options));
    ads->showBanner(ph::BannerPosition::Top, ph::BannerSize::Standard);
    // The long wait tells an ad that never loads from one that is merely late.
    g->advance(5.0f);
    EXPECT_FALSE(ads->isInterstitialReady());
    EXPECT_FALSE(ads->isRewardedVideoReady());
    EXPECT_EQ(ads->banner(), nullptr);
}

TEST_F(InGameAdsTest, ShowingAnAdThatIsNotReadyLogsItAndOpensNothing) {
    start(withAds("never", "never", "never"));
    int calls = 0;
    ads->showInterstitial();
    // A video that could not be shown does not run its callback at all, not even with false. The
    // caller hears of it only through the log.
    ads->showRewardedVideo([&](bool, const std::string&) { ++calls; });
    // Six seconds is longer than a whole rewarded video, so a callback that merely came late would
    // be counted too.
    g->advance(6.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(g->engine().service<ph::OverlayHost>()->count(), 0u);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(adLog(), (std::vector<std::string>{"interstitial:requested", "interstitial:not-ready", "rewarded:requested",
                                                 "rewarded:not-ready"}));
}

TEST_F(InGameAdsTest, TheInterstitialsCloseButtonAppearsWithinTwoSecondsAndClosesItOnATap) {
    start(withAds("never", "ready", "never"));
    ads->showInterstitial();
    ASSERT_NE(ads->fullScreenAd(), nullptr);
    EXPECT_TRUE(blocked());
    g->advance(0.5f);
    g->tap(closeButton());  // no button yet: the tap goes nowhere
    EXPECT_NE(ads->fullScreenAd(), nullptr);
    EXPECT_FALSE(ads->fullScreenAd()->closeable());
    // The early tap used up two frames, so 0.5 s, the tap and this advance add up to 2.0 s since
    // the ad was shown.
    g->advance(2.0f - 0.5f - 2 * g->frameTime());
    ASSERT_NE(ads->fullScreenAd(), nullptr);
    EXPECT_TRUE(ads->fullScreenAd()->closeable());
    g->tap(closeButton());
    EXPECT_EQ(ads->fullScreenAd(), nullptr);
    EXPECT_EQ(adLog(), (std::vector<std::string>{"interstitial:requested", "interstitial:shown", "interstitial:closed"}));
    // The input block outlasts the ad by the rest of the closing frame, so one more frame has to
    // pass before the game gets its input back.
    g->step();
    EXPECT_FALSE(blocked());
    EXPECT_EQ(watcher->downs + watcher->ups, 0);  // neither the early tap nor the closing one reached the game
    // A tap in the open proves that the watcher does count, so the zero above is not that of a
    // watcher that never ran.
    g->tap(glm::vec2(270, 480));
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_EQ(watcher->ups, 1);
}

// Children's-app rules: every full-screen ad offers its close within 5 seconds, and the close
// button and the back key both close it then.
TEST_F(InGameAdsTest, EveryFullScreenAdOffersItsCloseWithinFiveSeconds) {
    // Four runs, each kind of ad closed in each way, and each in a new game so that no loading
    // state or log carries over.
    for (const bool rewarded : {false, true}) {
        for (const bool byBack : {false, true}) {
            SCOPED_TRACE(std::string(rewarded ? "rewarded video" : "interstitial") + (byBack ? ", back key" : ", close button"));
            start(rewarded ? withAds("never", "never", "ready") : withAds("never", "ready", "never"));
            if (rewarded) ads->showRewardedVideo({});
            else ads->showInterstitial();
            const double shown = ph::Time::unscaledTime();
            // The loop ends when the ad can be closed, when it has gone, or after 6 s. That limit
            // lies beyond the 5 s allowed, so an ad that never offers its close fails the checks
            // below instead of hanging the test.
            while (ads->fullScreenAd() && !ads->fullScreenAd()->closeable() && ph::Time::unscaledTime() - shown < 6.0)
                g->step();
            ASSERT_NE(ads->fullScreenAd(), nullptr);
            ASSERT_TRUE(ads->fullScreenAd()->closeable());
            EXPECT_LT(ph::Time::unscaledTime() - shown, 5.0);
            // A tap has closed the ad by the time it returns, but the back key needs the step
            // below to be handled. The step does no harm after a tap.
            if (byBack) g->back();
            else g->tap(closeButton());
            g->step();
            EXPECT_EQ(ads->fullScreenAd(), nullptr);
            EXPECT_EQ(adLog().back(), std::string(rewarded ? "rewarded" : "interstitial") + ":closed");
        }
    }
}

TEST_F(InGameAdsTest, ARewardedVideoRunsFiveSecondsThenReportsItsCompletion) {
    start(withAds("never", "never", "ready"));
    std::vector<std::pair<bool, std::string>> closes;
    ads->showRewardedVideo([&](bool completed, const std::string& network) { closes.emplace_back(completed, network); });
    // 4.9 s is just before the end of the video. The 0.1 s below reaches 5.0 s, and the callback
    // has to come within it.
    g->advance(4.9f);
    EXPECT_TRUE(closes.empty());
    EXPECT_NE(ads->fullScreenAd(), nullptr);
    g->advance(0.1f);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], (std::pair<bool, std::string>{true, ph::InGameAds::kNetwork}));
    EXPECT_EQ(ads->fullScreenAd(), nullptr);
    // A video that runs out logs "completed" before "closed"; one closed early logs only "closed".
    EXPECT_EQ(adLog(), (std::vector<std::string>{"rewarded:requested", "rewarded:shown", "rewarded:completed",
                                                 "rewarded:closed"}));
    EXPECT_EQ(g->events("ad").back()["completed"], true);
    // The further second checks that the callback runs once and is not repeated on later frames.
    g->advance(1.0f);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(InGameAdsTest, ClosingARewardedVideoEarlyReportsItAsNotCompleted) {
    start(withAds("never", "never", "ready"));
    std::vector<bool> closes;
    ads->showRewardedVideo([&](bool completed, const std::string&) { closes.push_back(completed); });
    g->advance(2.0f);
    g->tap(closeButton());
    // The callback has already run when the tap returns; no extra frame is needed.
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(adLog(), (std::vector<std::string>{"rewarded:requested", "rewarded:shown", "rewarded:closed"}));
    EXPECT_EQ(g->events("ad").back()["completed"], false);
}

TEST_F(InGameAdsTest, TheBackKeyClosesAClosableAdOnlyAndTheGameNeverSeesIt) {
    start(withAds("never", "ready", "never"));
    ads->showInterstitial();
    g->advance(0.5f);
    // Too early to close the ad, this key press is still swallowed: the count of back keys is 0
    // further down, after both presses.
    g->back();
    g->step();
    EXPECT_NE(ads->fullScreenAd(), nullptr);  // not closable yet
    g->advance(1.5f);
    g->back();
    g->step();
    EXPECT_EQ(ads->fullScreenAd(), nullptr);
    EXPECT_TRUE(blocked());  // still, through the frame that closed it
    g->step();
    EXPECT_FALSE(blocked());
    EXPECT_EQ(watcher->backs, 0);
    // With the block gone, the same key reaches the game, so the earlier zero was due to the
    // block.
    g->back();
    g->step();
    EXPECT_EQ(watcher->backs, 1);
}

TEST_F(InGameAdsTest, AFingerHeldThroughTheEndOfAVideoStaysWithTheAdUntilItLifts) {
    start(withAds("never", "never", "ready"));
    ads->showRewardedVideo({});
    g->advance(1.0f);
    g->press({100, 100});
    // 1.0 s and 4.5 s make 5.5 s, past the video's 5 s, so it ends by itself with the finger still
    // down.
    g->advance(4.5f);  // the video ends while the finger is down
    EXPECT_EQ(ads->fullScreenAd(), nullptr);
    EXPECT_TRUE(blocked());
    g->release();
    // The frame that handles the release is still blocked, or the game would see an up without a
    // down. Only the frame after it is free.
    g->step();
    EXPECT_TRUE(blocked());
    g->step();
    EXPECT_FALSE(blocked());
    EXPECT_EQ(watcher->downs + watcher->ups + watcher->touchFrames, 0);
    g->tap(glm::vec2(100, 100));
    EXPECT_EQ(watcher->downs, 1);
}

TEST_F(InGameAdsTest, ABannerAskedForWhileLoadingAppearsAtTheTopOnceLoadedAndHides) {
    start(withAds("delay=1", "never", "never"));
    // The call logs "not-ready" but the wish is remembered: the banner appears after 1 s without a
    // second call.
    ads->showBanner(ph::BannerPosition::Top, ph::BannerSize::Standard);
    EXPECT_EQ(ads->banner(), nullptr);
    g->advance(1.0f);
    ASSERT_NE(ads->banner(), nullptr);
    const ph::ScreenRect strip = ads->banner()->stripRect(screen());
    // Screen y grows upwards, so a strip at the top has its upper edge, y + h, at the screen's
    // height.
    EXPECT_FLOAT_EQ(strip.y + strip.h, screen().y);
    // The height scales with the width: a screen 720 pixels wide gives 50 * 720 / 360 = 100
    // pixels.
    EXPECT_FLOAT_EQ(strip.h, 50.0f * screen().x / 360.0f);  // 50 dp on a 360 dp wide screen
    EXPECT_FLOAT_EQ(strip.w, screen().x);
    EXPECT_FALSE(blocked());  // a banner leaves the game its input
    g->tap(glm::vec2(270, 480));
    EXPECT_EQ(watcher->downs, 1);
    ads->hideBanner();
    EXPECT_EQ(ads->banner(), nullptr);
    EXPECT_EQ(adLog(), (std::vector<std::string>{"banner:requested", "banner:not-ready", "banner:shown", "banner:hidden"}));
}

TEST_F(InGameAdsTest, TheOverlaysQueueSpritesAndTextAboveEverything) {
    start(withAds("ready", "ready", "ready"));
    // The canvas is handed to nobody, yet the steps below fill it: constructing it is enough to
    // start the recording.
    test::RecordingCanvas canvas;
    const glm::vec2 s = screen();
    ads->showBanner(ph::BannerPosition::Top, ph::BannerSize::Standard);
    ads->showInterstitial();
    // Clearing before a single step leaves exactly one frame's drawing, which the exact sprite
    // counts below depend on.
    canvas.clear();
    g->step();
    EXPECT_FALSE(canvas.anyOutside(ph::CanvasLayer::Overlay));
    auto fills = canvas.spritesNamed(ph::Overlay::kFillSprite);
    ASSERT_GE(fills.size(), 2u);
    EXPECT_FLOAT_EQ(fills[0].rect.y + fills[0].rect.h, s.y);  // the banner strip first, at the top
    EXPECT_FLOAT_EQ(fills[1].rect.w, s.x);                    // then the backdrop over the whole screen
    EXPECT_FLOAT_EQ(fills[1].rect.h, s.y);
    EXPECT_LT(fills[1].color.a, 1.0f);
    EXPECT_EQ(canvas.spritesNamed(ph::Overlay::kPanelSprite).size(), 2u);  // the banner's ad and the card
    EXPECT_TRUE(canvas.spritesNamed(ph::Overlay::kCloseSprite).empty());
    auto texts = canvas.textStrings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "AD"), texts.end());

    g->advance(2.0f);
    canvas.clear();
    g->step();
    auto close = canvas.spritesNamed(ph::Overlay::kCloseSprite);
    ASSERT_EQ(close.size(), 1u);
    EXPECT_FLOAT_EQ(close[0].rect.x, ph::Overlay::closeButtonRect(s).x);
    // The button scales with the width too: at 1080 pixels it must be at least 96 * 1080 / 720 =
    // 144 pixels wide.
    EXPECT_GE(close[0].rect.w, 96.0f * s.x / 720.0f);
    EXPECT_GT(close[0].rect.y, s.y * 0.8f);  // in the top corner

    // The interstitial has to go first, since only one full-screen ad can be up at a time.
    g->tap(closeButton());
    ads->showRewardedVideo({});
    canvas.clear();
    g->step();
    texts = canvas.textStrings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end());
    g->advance(2.0f);
    canvas.clear();
    // About 2 s and two frames have now been played, so a little under 3 s are left and the
    // countdown reads "3".
    g->step();
    texts = canvas.textStrings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end());
    bool progress = false;
    // The banner strip and the backdrop use the same sprite, so the horizontal fill is what tells
    // the progress bar apart. The flag makes the test fail when no bar was drawn at all.
    for (auto& f : canvas.spritesNamed(ph::Overlay::kFillSprite))
        if (f.fill == ph::FillMethod::Horizontal) {
            progress = true;
            // The two frames are the steps that drew the "5" and the "3". At 60 frames a second
            // this is about 2.033 / 5 = 0.407.
            EXPECT_NEAR(f.fillAmount, (2.0f + 2 * g->frameTime()) / 5.0f, 0.01f);
        }
    EXPECT_TRUE(progress);

    // Takes the video past its 5 s, so it closes by itself. With the banner hidden as well,
    // nothing may be drawn.
    g->advance(3.0f);
    ads->hideBanner();
    canvas.clear();
    g->step();
    EXPECT_TRUE(canvas.empty());
}

}  // namespace
