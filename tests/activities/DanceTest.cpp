// The dance button in the real rooms: the state machine dances to looping music without touching
// the clip player or the touch reactions, every third use asks for an interstitial, and the pet
// does not dance on the toilet, while brushing or under a popup.
#include <gtest/gtest.h>

#include <vector>

#include "activities/AnimationHandler.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/InGameAds.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using test::TestGame;

namespace {

constexpr const char* kDanceButton = "UI Root/MainScenePanel/Right/Dance";

class DanceTest : public ::testing::Test {
protected:
    void enter(const std::string& room) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.settings = {{"Sound", 1}};
        o.deployment = {{"ads", {{"banner", "never"}, {"interstitial", "ready"}, {"rewarded", "never"}}}};
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        h = AnimationHandler::_instance.get();
        ASSERT_TRUE(h && h->myCharacter);
        clips = h->myCharacter->getComponent<ph::ClipPlayer>();
        g->step(30);
    }
    void TearDown() override {
        g.reset();
        game::PopupPanel::popupPanelActive = false;
    }
    ph::StateMachine& machine() {
        h->checkplayer();
        return *h->playerAnim;
    }
    int interstitials() { return g->countEvents("ad", {{"kind", "interstitial"}, {"action", "requested"}}); }

    std::unique_ptr<TestGame> g;
    AnimationHandler* h = nullptr;
    ph::ClipPlayer* clips = nullptr;
};

TEST_F(DanceTest, ThePetDancesToLoopingMusicAndStaysTouchable) {
    enter("MainRoom");
    g->tap(kDanceButton);
    EXPECT_EQ(machine().currentState().name(), "Dance");
    EXPECT_FLOAT_EQ(machine().speed(), 1.0f);
    EXPECT_TRUE(clips->isPlaying("Idle"));  // the clip player is left as it was
    EXPECT_FALSE(h->suspendActions);
    EXPECT_FALSE(h->isInvoking("RevertToIdle"));
    ph::AudioSource* music = h->soundSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip()->name(), "dance");
    EXPECT_TRUE(music->loop());
    g->advance(6.0f);  // no end of its own
    EXPECT_EQ(machine().currentState().name(), "Dance");
    EXPECT_TRUE(music->isPlaying());
}

// Uses of the room's activities, one by one, by name; after each, how many interstitials were asked
// for so far. An interstitial that comes up is closed as soon as the child may close it.
std::vector<int> interstitialsAfterEach(TestGame& g, AnimationHandler& h, const std::vector<const char*>& uses) {
    auto* ads = g.engine().service<ph::InGameAds>();
    std::vector<int> asked;
    if (!ads) return asked;
    for (const char* use : uses) {
        h.callMethod(use);
        asked.push_back(g.countEvents("ad", {{"kind", "interstitial"}, {"action", "requested"}}));
        g.advance(0.2f);
        if (ads->fullScreenAd()) {
            g.advance(ph::AdOverlay::kCloseDelay);
            g.back();
            g.step(2);
        }
        if (ads->fullScreenAd()) break;
    }
    return asked;
}

TEST_F(DanceTest, EveryThirdDanceFromTheFirstAsksForAnInterstitial) {
    enter("MainRoom");
    EXPECT_EQ(interstitialsAfterEach(*g, *h, {"Dance", "Dance", "Dance", "Dance", "Dance", "Dance", "Dance"}),
              (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(DanceTest, DancesAndFartsShareOneCount) {
    enter("MainRoom");
    if (!h->hasMethod("Fart")) GTEST_SKIP() << "no fart in this build";
    EXPECT_EQ(interstitialsAfterEach(*g, *h, {"Dance", "Fart", "Dance", "Fart", "Dance", "Fart", "Dance"}),
              (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(DanceTest, NoDanceOnTheToiletWhileBrushingOrUnderAPopup) {
    enter("BathRoom");
    ASSERT_TRUE(h->brush);
    struct Row {
        const char* what;
        bool inLoo, brushing, popup;
    };
    for (const Row& r : {Row{"toilet", true, false, false}, Row{"brushing", false, true, false},
                         Row{"popup", false, false, true}}) {
        SCOPED_TRACE(r.what);
        h->isInLoo = r.inLoo;
        h->brush->setActive(r.brushing);
        game::PopupPanel::popupPanelActive = r.popup;
        machine().setSpeed(3.0f);
        h->Dance();
        EXPECT_NE(machine().currentState().name(), "Dance");
        EXPECT_FLOAT_EQ(machine().speed(), 1.0f);  // set before the checks
        EXPECT_EQ(interstitials(), 0);
    }
    h->isInLoo = false;
    h->brush->setActive(false);
    game::PopupPanel::popupPanelActive = false;
    h->Dance();  // the refused ones were not counted: this is the first
    EXPECT_EQ(machine().currentState().name(), "Dance");
    EXPECT_EQ(interstitials(), 1);
}

}  // namespace
