// The ad wrapper: the reward contract, readiness checks, the banner's odd condition, and the
// one surviving wrapper.
#include <gtest/gtest.h>

#include "platform/services/InGameAds.h"
#include "services/remoteAds.h"
#include "support/TestGame.h"

using game::remoteAds;
using test::TestGame;

namespace {

// Drives the ad wrapper through its public calls, with each ad slot scripted by a deployment text
// such as ready, never or delay=1, and checks what reaches the ad service and the event log. The
// fixture's start builds a game, loads a scene holding one wrapper and takes that wrapper from its
// static instance, so a fixture test calls start before it touches g, ads or wrapper. The last
// test builds its own game from the real assets, where a wrapper is already there before a scene
// is loaded.
const ph::Value kAdsScene = {{"objects", {{{"name", "Ads"}, {"components", {{{"type", "remoteAds"}}}}}}}};

class remoteAdsTest : public ::testing::Test {
protected:
    void start(const char* banner, const char* interstitial, const char* rewarded) {
        TestGame::Options o;
        o.extra.deployment = {{"ads", {{"banner", banner}, {"interstitial", interstitial}, {"rewarded", rewarded}}}};
        g = std::make_unique<TestGame>(std::move(o));
        ads = g->engine().service<ph::InGameAds>();
        g->loadScene(kAdsScene, "AdScene");
        g->step();
        wrapper = remoteAds::Instance();
        // A fatal assertion returns from the enclosing function, which therefore has to return
        // void.
        ASSERT_NE(wrapper, nullptr);
    }
    // Flattens each ad event to kind:action, for example rewarded:shown, so a test can compare a
    // whole sequence at once. An event without a kind gets a dash; the action must be present as a
    // string.
    std::vector<std::string> adLog() const {
        std::vector<std::string> out;
        for (auto& e : g->events("ad")) out.push_back(e.value("kind", std::string("-")) + ":" + e["action"].get<std::string>());
        return out;
    }
    std::vector<std::string> debugLines() const {
        std::vector<std::string> out;
        for (auto& e : g->events("debug")) out.push_back(e["text"].get<std::string>());
        return out;
    }
    std::unique_ptr<TestGame> g;
    // Borrowed from the game in g, as is wrapper below: both are good only while that game lives.
    ph::InGameAds* ads = nullptr;
    remoteAds* wrapper = nullptr;
};

TEST_F(remoteAdsTest, TheRewardIsGrantedOnceWithTrueBeforeTheCallReturns) {
    start("never", "never", "ready");
    std::vector<bool> grants;
    bool videoUpDuringCallback = false;
    // The lambda captures locals by reference, which works because the grant arrives inside this
    // call.
    wrapper->ShowRewardedAdd([&](bool granted) {
        grants.push_back(granted);
        videoUpDuringCallback = ads->fullScreenAd() != nullptr;
    });
    EXPECT_EQ(grants, std::vector<bool>{true});
    EXPECT_TRUE(videoUpDuringCallback);  // right after the show request, before the video has played
    // Two seconds is short of the video's end (5.5 s completes it in the next test), so the back
    // key closes it early and the line reads Completed False.
    g->advance(2.0f);
    g->back();  // the child skips the video: the reward stands
    g->step();
    EXPECT_EQ(ads->fullScreenAd(), nullptr);
    EXPECT_EQ(grants, std::vector<bool>{true});
    EXPECT_EQ(debugLines(), std::vector<std::string>{"Closed rewarded from: in-game -> Completed False"});
}

TEST_F(remoteAdsTest, AVideoWatchedToTheEndOnlyReachesTheDebugLine) {
    start("never", "never", "ready");
    int grants = 0;
    wrapper->ShowRewardedAdd([&](bool) { ++grants; });
    g->advance(5.5f);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(debugLines(), std::vector<std::string>{"Closed rewarded from: in-game -> Completed True"});
}

TEST_F(remoteAdsTest, WithoutAReadyVideoNothingHappensAtAll) {
    start("ready", "ready", "never");
    int grants = 0;
    wrapper->ShowRewardedAdd([&](bool) { ++grants; });
    // Six seconds is longer than a whole video takes, so a grant that came late would be counted
    // too.
    g->advance(6.0f);
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(ads->fullScreenAd(), nullptr);
    EXPECT_TRUE(adLog().empty());  // not even a request reaches the service
    EXPECT_TRUE(debugLines().empty());
}

TEST_F(remoteAdsTest, AnEmptyCallbackShowsTheVideoAndGrantsNothing) {
    start("never", "never", "ready");
    wrapper->ShowRewardedAdd({});
    EXPECT_NE(ads->fullScreenAd(), nullptr);
    // The show is the same with no callback to run: one request, then the video.
    EXPECT_EQ(adLog(), (std::vector<std::string>{"rewarded:requested", "rewarded:shown"}));
}

TEST_F(remoteAdsTest, RewardAvailableStaysTrueOnceAVideoWasReady) {
    start("never", "never", "delay=1");
    // At this point only the one step of start has passed, so the one-second delay is still
    // running and the flag stays down.
    wrapper->checkvideo();
    EXPECT_FALSE(wrapper->rewardavailable);
    g->advance(1.0f);
    wrapper->checkvideo();
    EXPECT_TRUE(wrapper->rewardavailable);
    wrapper->ShowRewardedAdd({});
    g->advance(5.5f);  // the video ran; the next one is loading
    // Without this the next check would prove nothing: a second ready video would also leave the
    // flag true.
    ASSERT_FALSE(ads->isRewardedVideoReady());
    wrapper->checkvideo();
    EXPECT_TRUE(wrapper->rewardavailable);
    EXPECT_TRUE(wrapper->callMethod("checkvideo"));  // the rooms' scheduled checks reach it by name
    EXPECT_TRUE(wrapper->rewardavailable);
}

TEST_F(remoteAdsTest, TheBannerNeedsAReadyInterstitialNotAReadyBanner) {
    start("ready", "never", "never");
    wrapper->showBannerr();
    g->step();
    EXPECT_EQ(ads->banner(), nullptr);
    // An empty log means the call stopped before asking the service, not that a request was turned
    // down.
    EXPECT_TRUE(adLog().empty());
}

TEST_F(remoteAdsTest, TheBannerGoesUpAtTheTopInTheStandardSizeAndComesDown) {
    // The only difference from the test above is the ready interstitial, and that alone lets the
    // banner up.
    start("ready", "ready", "never");
    wrapper->showBannerr();
    ASSERT_NE(ads->banner(), nullptr);
    EXPECT_EQ(ads->banner()->position(), ph::BannerPosition::Top);
    EXPECT_EQ(ads->banner()->size(), ph::BannerSize::Standard);
    wrapper->hidebanner();
    EXPECT_EQ(ads->banner(), nullptr);
    EXPECT_EQ(adLog(), (std::vector<std::string>{"banner:requested", "banner:shown", "banner:hidden"}));
}

TEST_F(remoteAdsTest, AnInterstitialShowsOnlyWhenReady) {
    start("never", "delay=1", "never");
    wrapper->showInterr();
    EXPECT_EQ(ads->fullScreenAd(), nullptr);
    g->advance(1.0f);
    wrapper->showInterr();
    ASSERT_NE(ads->fullScreenAd(), nullptr);
    EXPECT_EQ(ads->fullScreenAd()->kind(), ph::AdOverlay::Kind::Interstitial);
    // One request in the log, not two: the call made before the delay ran out left no trace.
    EXPECT_EQ(adLog(), (std::vector<std::string>{"interstitial:requested", "interstitial:shown"}));
}

TEST_F(remoteAdsTest, LoadingTheWrappersSceneAgainLeavesTheFirstWrapper) {
    start("never", "never", "never");
    // A handle can tell that its object is gone, where the raw wrapper pointer would dangle if the
    // reload replaced the first wrapper.
    const ph::Handle<remoteAds> first = wrapper;
    g->loadScene(kAdsScene, "AdScene");
    g->step();
    EXPECT_EQ(remoteAds::Instance(), first.get());
    EXPECT_EQ(g->world().findComponents<remoteAds>().size(), 1u);
    EXPECT_TRUE(first->gameObject().kept());
}

TEST(remoteAdsBootTest, TheBootWrapperExistsBeforeTheFirstSceneAndStaysTheOnlyOne) {
    TestGame::Options o;
    o.realAssets = true;
    TestGame g(o);
    remoteAds* boot = remoteAds::Instance();
    ASSERT_NE(boot, nullptr);
    EXPECT_TRUE(boot->gameObject().kept());
    const ph::Handle<remoteAds> first = boot;
    g.step();
    // The scene brings a wrapper of its own and is loaded twice, so the boot wrapper has to
    // outlast repeated newcomers.
    g.loadScene(kAdsScene, "SceneWithAWrapper");
    g.step();
    g.loadScene(kAdsScene, "SceneWithAWrapper");
    g.step();
    EXPECT_EQ(remoteAds::Instance(), first.get());
    EXPECT_EQ(g.world().findComponents<remoteAds>().size(), 1u);
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace
