// The coins panel on the real room scenes, opened with the room's coins button: the balance, a
// rewarded video worth 100 coins, and closing it with its cancel button or the back key.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "activities/AnimationHandler.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "rooms/RoomUIManager.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "shop/GetMoreCoins.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::GetMoreCoins;
using test::TestGame;

namespace {

// Starts a game in one of the rooms with a chosen balance and ad supply, taps the room's coins
// button and drives the panel that appears by taps, the back key or a direct call. Results are
// read from three places: the stored "MyCoins", the panel's label and the game's event log.
// Closing removes the panel object, so its pointer is dead afterwards and the tests look it up by
// path again.
const std::string kMainPanel = "UI Root/MainScenePanel";
const std::string kCoinsPanel = "UI Root/GetCoins";

// Both set the three ad kinds alike, so a test that swaps one for the other changes nothing but
// the supply.
const ph::Value kAdsReady = {{"ads", {{"banner", "ready"}, {"interstitial", "ready"}, {"rewarded", "ready"}}}};
const ph::Value kAdsNever = {{"ads", {{"banner", "never"}, {"interstitial", "never"}, {"rewarded", "never"}}}};

class GetMoreCoinsTest : public ::testing::Test {
protected:
    // Starts the game in a room with a balance, and opens the coins panel with the coins button.
    void open(const std::string& room, int32_t balance, const ph::Value& ads = kAdsReady) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.deployment = ads;
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        // Stored before the first step, because that step loads the room.
        g->engine().settings().setInt("MyCoins", balance);
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        // The panel is absent, not merely hidden, until the button is pressed, so the one found
        // below was made by the tap.
        ASSERT_EQ(g->find(kCoinsPanel), nullptr);
        g->tap(kMainPanel + "/Top/Coins");
        panel = g->component<GetMoreCoins>(kCoinsPanel);
        ASSERT_NE(panel, nullptr);
        room_ = AnimationHandler::_instance.get();
        ASSERT_NE(room_, nullptr);
    }
    // The panel and room_ pointers lead into the game and are dead once it ends.
    void TearDown() override { g.reset(); }

    int coins() { return g->engine().settings().getInt("MyCoins"); }
    std::string label() { return panel->myCoinsLabel->text; }
    // Reads the panel's own flag, so a hidden parent would not count as hidden here.
    bool mainPanelShown() { return g->find(kMainPanel)->activeSelf(); }
    // Counts from the start of the game, not since the last look, so tests expect running totals
    // or compare with an earlier count.
    int adEvents(const std::string& kind, const std::string& action) {
        return g->countEvents("ad", {{"kind", kind}, {"action", action}});
    }
    int debugLines(const std::string& text) { return g->countEvents("debug", {{"text", text}}); }

    std::unique_ptr<TestGame> g;
    GetMoreCoins* panel = nullptr;
    AnimationHandler* room_ = nullptr;
};

TEST_F(GetMoreCoinsTest, TheCoinsButtonPutsThePanelInPlaceOfTheMainPanelWithTheBalance) {
    open("PlayGround", 345);
    ph::GameObject& root = panel->gameObject();
    EXPECT_EQ(root.parent(), g->find("UI Root"));
    // Hanging the panel under the UI root must not leave it scaled.
    EXPECT_EQ(root.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(room_->coinsPanelActive);
    EXPECT_FALSE(mainPanelShown());
    EXPECT_EQ(label(), "345");
    EXPECT_EQ(adEvents("banner", "hidden"), 1);
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST_F(GetMoreCoinsTest, EachVideoAddsExactly100CoinsAndTheLabelShowsThemInTheSameFrame) {
    open("MainRoom", 7);
    g->tap(kCoinsPanel + "/Card/Video");
    // The frame of the click: the video has only just begun.
    EXPECT_EQ(adEvents("rewarded", "shown"), 1);
    // The coins are paid when the video starts, not when it ends: nothing has completed yet, and 7
    // + 100 is already stored.
    EXPECT_EQ(adEvents("rewarded", "completed"), 0);
    EXPECT_EQ(coins(), 107);
    EXPECT_EQ(label(), "107");
    EXPECT_FALSE(game::PopupPanel::popupPanelActive);

    g->advance(6.0f);  // the video runs out and closes
    // The second press needs the first video out of the way, so a video still open ends the test
    // here.
    ASSERT_EQ(adEvents("rewarded", "closed"), 1);
    g->step(2);
    g->tap(kCoinsPanel + "/Card/Video");
    EXPECT_EQ(adEvents("rewarded", "shown"), 2);
    EXPECT_EQ(coins(), 207);
    EXPECT_EQ(label(), "207");
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST_F(GetMoreCoinsTest, WithNoVideoReadyThePressChangesNothing) {
    open("Gym", 7, kAdsNever);
    g->tap(kCoinsPanel + "/Card/Video");
    // Ten frames give a late payment or popup time to show itself.
    g->step(10);
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(label(), "7");
    // The press doesn't make the game ask for a video either.
    EXPECT_EQ(adEvents("rewarded", "requested"), 0);
    EXPECT_FALSE(game::PopupPanel::popupPanelActive);
    EXPECT_NE(g->find(kCoinsPanel), nullptr);
}

TEST_F(GetMoreCoinsTest, TheVideoButtonShowsAsUnavailableExactlyWhileNoVideoIsReady) {
    struct Case {
        const ph::Value* ads;
        bool available;
    };
    for (const Case c : {Case{&kAdsReady, true}, Case{&kAdsNever, false}}) {
        SCOPED_TRACE(c.available);
        open("MainRoom", 10, *c.ads);
        g->step();
        auto* video = g->component<ph::Button>(kCoinsPanel + "/Card/Video");
        ASSERT_NE(video, nullptr);
        // Taking presses and looking available are separate states of the button, and both have to
        // follow the ad supply.
        EXPECT_EQ(video->interactable, c.available);
        EXPECT_EQ(video->showsUnavailable(), !c.available);
    }
}

TEST_F(GetMoreCoinsTest, ClosingBringsBackTheMainPanelLowersTheFlagAndAsksForTheBanner) {
    struct Way {
        const char* name;
        bool backKey;
    };
    for (const Way& way : {Way{"cancel button", false}, Way{"back key", true}}) {
        SCOPED_TRACE(way.name);
        open("BedRoom", 50);
        // Taken after opening, as the room may have asked for a banner already; only the one ask
        // made by closing should add to it.
        const int bannerAsks = adEvents("banner", "requested");
        // The key takes effect in the next frame and needs a step, while a tap has done its work
        // when it returns.
        if (way.backKey) {
            g->back();
            g->step();
        } else {
            g->tap(kCoinsPanel + "/Card/Cancel");
        }
        // The panel is gone from the scene, not just switched off.
        EXPECT_EQ(g->find(kCoinsPanel), nullptr);
        EXPECT_FALSE(room_->coinsPanelActive);
        EXPECT_TRUE(mainPanelShown());
        EXPECT_EQ(adEvents("banner", "requested"), bannerAsks + 1);
        // Thirty frames leave time for a scene change, in case the same key press also reached the
        // room.
        g->step(30);
        EXPECT_EQ(g->engine().scenes().activeSceneName(), "BedRoom");  // the room itself stays
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

TEST_F(GetMoreCoinsTest, TheBackKeyLeavesThePanelOpenWhileAPopupOrTheLoaderIsUp) {
    struct Cover {
        const char* name;
        const char* path;
    };
    for (const Cover& cover : {Cover{"popup", "UI Root/PopupPanel"}, Cover{"loader", "UI Root/LoaderPanel"}}) {
        SCOPED_TRACE(cover.name);
        open("BathRoom", 50);
        // Both covers are already in the room's scene, so they are found before they are shown.
        ph::GameObject* over = g->find(cover.path);
        // The popup is raised through the room's own manager, which gives it a text and a lone OK;
        // the loader only needs to be switched on.
        if (std::string(cover.name) == "popup") g->component<game::RoomUIManager>("UI Root")->ActivatePopup("Hi", false);
        else over->setActive(true);
        // Each flag is a static of its class, and one of them being up is the condition this test
        // is about.
        ASSERT_TRUE(game::PopupPanel::popupPanelActive || game::LoaderPanel::loaderActive);
        // The panel's cancel, as its button would call it, waits for the cover.
        panel->Cancel();
        g->step();
        ASSERT_NE(g->find(kCoinsPanel), nullptr);
        // So does the back key; a popup closes on it by itself.
        g->back();
        g->step();
        // The line is logged once for each press, even one that leaves the panel open, so the
        // total shows that the key did arrive.
        EXPECT_EQ(debugLines("pressed here"), 1);
        ASSERT_NE(g->find(kCoinsPanel), nullptr);
        EXPECT_TRUE(room_->coinsPanelActive);
        EXPECT_FALSE(mainPanelShown());
        // In the popup's case the key was spent on closing the popup; in the loader's case no
        // popup was ever up.
        EXPECT_FALSE(game::PopupPanel::popupPanelActive);

        // The loader doesn't go away on the back key and has to be taken down by hand; the popup
        // is down by now.
        over->setActive(false);
        g->back();
        g->step();
        // With nothing on top, the second press closes the panel.
        EXPECT_EQ(debugLines("pressed here"), 2);
        EXPECT_EQ(g->find(kCoinsPanel), nullptr);
        EXPECT_TRUE(mainPanelShown());
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

}  // namespace
