// The room buttons on the real room scenes, pressed as a child would: moving between the rooms,
// to the menu and the mini game, buying the gym and the playground, the video offer when the
// coins are short, and the room's back key.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "activities/AnimationHandler.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Label.h"
#include "rooms/RoomUIManager.h"
#include "services/remoteAds.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "shell/RoomState.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::RoomState;
using game::RoomUIManager;
using test::TestGame;

namespace {

const std::string kPanel = "UI Root/MainScenePanel";
const std::string kRooms = kPanel + "/Rooms/";
const std::string kPopup = "UI Root/PopupPanel";
const std::string kPairOk = kPopup + "/Card/OkCancel/Ok";
const std::string kPairCancel = kPopup + "/Card/OkCancel/Cancel";
const std::string kLoneOk = kPopup + "/Card/Ok";
const std::string kGymLock = kRooms + "GymButton/GymLock";
const std::string kYardLock = kRooms + "PlayGroundButton/PlaygroundLock";

const ph::Value kAdsReady = {{"ads", {{"banner", "ready"}, {"interstitial", "ready"}, {"rewarded", "ready"}}}};
const ph::Value kAdsNever = {{"ads", {{"banner", "never"}, {"interstitial", "never"}, {"rewarded", "never"}}}};

class RoomNavigationTest : public ::testing::Test {
protected:
    // Starts the game in a room; `settings` are stored before the room's first frame.
    void enter(const std::string& room, const std::map<std::string, int32_t>& settings = {},
               const ph::Value& ads = kAdsReady) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.deployment = ads;
        o.settings = settings;
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(scene(), room);
        ui = g->component<RoomUIManager>("UI Root");
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override { g.reset(); }

    [[nodiscard]] std::string scene() const { return g->engine().scenes().activeSceneName(); }
    // Lets a started load run to its end (the room's loading routine takes a few frames).
    bool waitForScene(const std::string& name) {
        for (int i = 0; i < 240 && scene() != name; ++i) g->step();
        return scene() == name;
    }
    int coins() { return g->engine().settings().getInt("MyCoins"); }
    bool shown(const std::string& path) {
        ph::GameObject* o = g->find(path);
        return o && o->activeInHierarchy();
    }
    std::string popupText() { return g->component<ph::Label>(kPopup + "/Card/Message")->text; }
    // The popup is up with `text`, as a question (OK and Cancel) or as a notice (the lone OK).
    void expectPopup(const std::string& text, bool question) {
        ASSERT_TRUE(game::PopupPanel::popupPanelActive);
        EXPECT_EQ(popupText(), text);
        EXPECT_EQ(shown(kPairOk), question);
        EXPECT_EQ(shown(kLoneOk), !question);
    }
    int adEvents(const std::string& kind, const std::string& action) {
        return g->countEvents("ad", {{"kind", kind}, {"action", action}});
    }

    std::unique_ptr<TestGame> g;
    RoomUIManager* ui = nullptr;
};

struct LockedRoom {
    const char* button;
    const char* key;
    int32_t price;  // as the room scenes author it
    const char* lock;
};
const LockedRoom kLockedRooms[] = {{"GymButton", "Gym", 200, "GymButton/GymLock"},
                                   {"PlayGroundButton", "PlayGround", 150, "PlayGroundButton/PlaygroundLock"}};

TEST_F(RoomNavigationTest, ALockedRoomAsksItsPriceAndCancelLeavesEverythingAsItWas) {
    for (const LockedRoom& r : kLockedRooms) {
        SCOPED_TRACE(r.key);
        enter("MainRoom", {{"MyCoins", 1000}});
        g->tap(kRooms + r.button);
        expectPopup("Do you want to buy the room for " + std::to_string(r.price) + " coins?", true);
        g->tap(kPairCancel);
        EXPECT_FALSE(game::PopupPanel::popupPanelActive);
        g->step(30);
        EXPECT_EQ(scene(), "MainRoom");
        EXPECT_EQ(coins(), 1000);
        EXPECT_FALSE(g->engine().settings().hasKey(r.key));
        EXPECT_TRUE(shown(kRooms + r.lock));
    }
}

TEST_F(RoomNavigationTest, ABalanceEqualToThePriceIsNotEnough) {
    for (const LockedRoom& r : kLockedRooms) {
        for (bool videoSeen : {false, true}) {
            SCOPED_TRACE(std::string(r.key) + (videoSeen ? " with a video seen ready" : " with no video"));
            enter("MainRoom", {{"MyCoins", r.price}}, videoSeen ? kAdsReady : kAdsNever);
            g->tap(kRooms + r.button);
            g->tap(kPairOk);
            if (videoSeen)
                expectPopup("Not Enough Coins. Do you want to add more coins by watching a video?", true);
            else
                expectPopup("You do not have enough coins to buy the room!", false);
            EXPECT_EQ(coins(), r.price);
            EXPECT_FALSE(g->engine().settings().hasKey(r.key));
            EXPECT_TRUE(shown(kRooms + r.lock));
            g->step(30);
            EXPECT_EQ(scene(), "MainRoom");
        }
    }
}

TEST_F(RoomNavigationTest, BuyingLeavesThePlayerInTheRoomAndTheNextPressGoesThere) {
    for (const LockedRoom& r : kLockedRooms) {
        SCOPED_TRACE(r.key);
        enter("BedRoom", {{"MyCoins", r.price + 7}});
        g->tap(kRooms + r.button);
        g->tap(kPairOk);
        expectPopup("Room Purchased Successfully..!", false);
        EXPECT_EQ(coins(), 7);
        EXPECT_TRUE(g->engine().settings().hasKey(r.key));
        EXPECT_EQ(g->engine().settings().getInt(r.key), 1);
        EXPECT_FALSE(shown(kRooms + r.lock));
        g->step(60);
        EXPECT_EQ(scene(), "BedRoom");  // bought, not entered

        g->tap(kLoneOk);
        EXPECT_FALSE(game::PopupPanel::popupPanelActive);
        g->tap(kRooms + r.button);
        EXPECT_TRUE(game::LoaderPanel::loaderActive);
        EXPECT_TRUE(waitForScene(r.key));
        EXPECT_EQ(coins(), 7);
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

TEST_F(RoomNavigationTest, OnlyTheBathroomBedroomAndPlaygroundAskForAnInterstitial) {
    struct Row {
        std::string button;
        const char* scene;
        bool interstitial;
        bool freesThePet;  // the pet's touch reactions are lifted as the room is left
    };
    const Row rows[] = {
        {kRooms + "MainRoomButton", "MainRoom", false, true},
        {kRooms + "BathRoomButton", "BathRoom", true, true},
        {kRooms + "BedRoomButton", "BedRoom", true, true},
        {kRooms + "PlayGroundButton", "PlayGround", true, true},
        {kRooms + "GymButton", "Gym", false, true},
        {kPanel + "/Top/Back", "MainScene", false, false},
        {kPanel + "/Left/MiniGame", "FairyGame", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // The bedroom starts with the sleeping pet's touch reactions suspended.
        enter("BedRoom", {{"Gym", 1}, {"PlayGround", 1}});
        AnimationHandler* room = AnimationHandler::_instance.get();
        ASSERT_TRUE(room->suspendActions);
        const int before = adEvents("interstitial", "requested");
        g->tap(r.button);
        EXPECT_TRUE(game::LoaderPanel::loaderActive);
        EXPECT_EQ(adEvents("interstitial", "requested") - before, r.interstitial ? 1 : 0);
        EXPECT_EQ(adEvents("interstitial", "shown"), r.interstitial ? 1 : 0);
        EXPECT_EQ(room->suspendActions, !r.freesThePet);
        EXPECT_TRUE(waitForScene(r.scene));
        EXPECT_EQ(adEvents("interstitial", "requested") - before, r.interstitial ? 1 : 0);
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

TEST_F(RoomNavigationTest, WhileThePopupIsUpOnlyTheMiniGameButtonActsAndItRecordsTheRoomFirst) {
    enter("Gym", {{"Gym", 1}, {"PlayGround", 1}});
    ui->ActivatePopup("A message", false);
    // The popup covers the screen, so these come as the buttons' bindings would call them.
    for (const char* method : {"Back", "MainRoom", "BathRoom", "BedRoom", "Gym", "PlayRoom", "GetCoins"}) {
        SCOPED_TRACE(method);
        ASSERT_TRUE(ui->callMethod(method));
        EXPECT_FALSE(game::LoaderPanel::loaderActive);
        EXPECT_EQ(g->find("UI Root/GetCoins"), nullptr);
        EXPECT_EQ(popupText(), "A message");
    }
    g->step(30);
    EXPECT_EQ(scene(), "Gym");
    EXPECT_EQ(adEvents("interstitial", "requested"), 0);

    RoomState::previousLoadedLevel.reset();
    ASSERT_TRUE(ui->callMethod("MiniGames"));
    ASSERT_TRUE(RoomState::previousLoadedLevel.has_value());
    EXPECT_EQ(*RoomState::previousLoadedLevel, "Gym");  // recorded before the load is done
    EXPECT_EQ(scene(), "Gym");
    EXPECT_TRUE(game::LoaderPanel::loaderActive);
    EXPECT_TRUE(waitForScene("FairyGame"));
    EXPECT_EQ(*RoomState::previousLoadedLevel, "Gym");
}

TEST_F(RoomNavigationTest, TheMiniGameButtonRemembersEachRoom) {
    for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"}) {
        SCOPED_TRACE(room);
        enter(room, {{"Gym", 1}, {"PlayGround", 1}});
        g->tap(kPanel + "/Left/MiniGame");
        EXPECT_EQ(RoomState::previousLoadedLevel.value_or(""), room);
        EXPECT_TRUE(waitForScene("FairyGame"));
    }
}

TEST_F(RoomNavigationTest, TheOffersOkRepeatsThePurchaseForASecondThenStartsAVideoWorth30Coins) {
    enter("MainRoom", {{"MyCoins", 12}});
    ASSERT_TRUE(game::remoteAds::Instance()->rewardavailable);  // the room checked at once
    const std::string offer = "Not Enough Coins. Do you want to add more coins by watching a video?";
    g->tap(kRooms + "GymButton");
    g->tap(kPairOk);
    expectPopup(offer, true);
    EXPECT_TRUE(ui->isInvoking("AllowAfterASec"));
    ui->WatchVideo();  // not allowed yet, whoever calls it
    EXPECT_EQ(adEvents("rewarded", "requested"), 0);

    g->advance(0.5f);
    g->tap(kPairOk);  // too soon: the purchase again, and the offer anew with its own second
    expectPopup(offer, true);
    EXPECT_EQ(adEvents("rewarded", "requested"), 0);
    g->advance(0.7f);  // 1.2 s after the first offer, 0.7 s after the second
    g->tap(kPairOk);
    expectPopup(offer, true);
    EXPECT_EQ(adEvents("rewarded", "requested"), 0);
    EXPECT_EQ(coins(), 12);

    g->advance(1.05f);
    EXPECT_FALSE(ui->isInvoking("AllowAfterASec"));
    g->tap(kPairOk);
    EXPECT_EQ(adEvents("rewarded", "shown"), 1);
    EXPECT_EQ(coins(), 42);
    expectPopup("30 Coins added..!", false);
    EXPECT_FALSE(g->engine().settings().hasKey("Gym"));
    EXPECT_TRUE(shown(kGymLock));
    EXPECT_EQ(scene(), "MainRoom");
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST_F(RoomNavigationTest, TheOffersOkDoesNothingWhenNoVideoIsReady) {
    enter("PlayGround", {{"MyCoins", 0}, {"Gym", 1}}, kAdsNever);
    // A video was seen ready earlier in the run; none is ready now.
    game::remoteAds::Instance()->rewardavailable = true;
    const std::string offer = "Not Enough Coins. Do you want to add more coins by watching a video?";
    g->tap(kRooms + "PlayGroundButton");
    g->tap(kPairOk);
    expectPopup(offer, true);
    g->advance(1.1f);
    g->tap(kPairOk);
    g->step(5);
    expectPopup(offer, true);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(adEvents("rewarded", "requested"), 0);
    EXPECT_TRUE(shown(kYardLock));
}

TEST_F(RoomNavigationTest, TheRoomsBackKeyWaitsForPanelsAndOtherwiseGoesToTheMenu) {
    enter("BathRoom");
    // The coins panel is up: the key closes it, and only it.
    g->tap(kPanel + "/Top/Coins");
    ASSERT_NE(g->find("UI Root/GetCoins"), nullptr);
    g->back();
    g->step(30);
    EXPECT_EQ(g->find("UI Root/GetCoins"), nullptr);
    EXPECT_FALSE(game::LoaderPanel::loaderActive);
    EXPECT_EQ(scene(), "BathRoom");

    // So does the character carousel, which raises the same flag.
    AnimationHandler::_instance->coinsPanelActive = true;
    g->back();
    g->step(30);
    EXPECT_EQ(scene(), "BathRoom");
    AnimationHandler::_instance->coinsPanelActive = false;

    // A popup takes the key for itself.
    ui->ActivatePopup("A message", false);
    g->back();
    g->step();
    EXPECT_FALSE(game::PopupPanel::popupPanelActive);
    g->step(30);
    EXPECT_EQ(scene(), "BathRoom");

    g->back();
    g->step();
    EXPECT_TRUE(game::LoaderPanel::loaderActive);
    EXPECT_TRUE(waitForScene("MainScene"));
    EXPECT_EQ(g->errorCount(), 0u);
}

}  // namespace
