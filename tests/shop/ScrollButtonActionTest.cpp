// The character carousel on the real room scenes, opened with the room's paw button and used as a
// child would: paging with the arrows, buying the owl and the turtle, the balance counting down,
// and playing with the chosen pet in each room.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "activities/ObjectMotion.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpriteWidget.h"
#include "rooms/RoomUIManager.h"
#include "shell/PopupPanel.h"
#include "shop/ScrollButtonAction.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::ScrollButtonAction;
using test::TestGame;

namespace {

// Strings at namespace scope are initialised in the order they are defined, so a base such as
// kCarousel or kPopup has to stay above the paths that append to it.
const std::string kPaw = "UI Root/MainScenePanel/Left/CharacterSelection";
const std::string kCarousel = "UI Root/CharacterCarousel";
const std::string kStrip = kCarousel + "/Strip";
const std::string kPages = kStrip + "/Pages";
const std::string kRight = kCarousel + "/Right";
const std::string kLeft = kCarousel + "/Left";
const std::string kPlay = kCarousel + "/Play";
const std::string kBuy = kCarousel + "/Buy";
const std::string kClose = kCarousel + "/Close";
const std::string kPopup = "UI Root/PopupPanel";
const std::string kPairOk = kPopup + "/Card/OkCancel/Ok";
const std::string kPairCancel = kPopup + "/Card/OkCancel/Cancel";
const std::string kLoneOk = kPopup + "/Card/Ok";

// enter() and open() use this one by default. The test of Play in the rooms passes kEveryAdReady
// instead, because it counts the interstitial requests.
const ph::Value kNoAdsEver = {{"ads", {{"banner", "never"}, {"interstitial", "never"}, {"rewarded", "never"}}}};
const ph::Value kEveryAdReady = {{"ads", {{"banner", "ready"}, {"interstitial", "ready"}, {"rewarded", "ready"}}}};

// Pages count from 0: cat, dog, owl, turtle. The stored "Character" number has no place for the
// cat and runs one lower, so the owl is page 2 but character 1.
constexpr int kOwlPage = 2;
constexpr int kTurtlePage = 3;

// Runs each test in a complete game that starts directly in a room. The helpers that assert return
// void, as the ASSERT macros require, so they hand their results on through the members. A test
// may call enter() or open() several times, and each call replaces the game, its settings and the
// pointers below.
class ScrollButtonActionTest : public ::testing::Test {
protected:
    // Starts the game in a room with these stored settings.
    void enter(const std::string& room, const std::map<std::string, int32_t>& settings = {},
               const ph::Value& ads = kNoAdsEver) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.deployment = ads;
        o.settings = settings;
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        handler = AnimationHandler::_instance.get();
        ASSERT_NE(handler, nullptr);
        // The carousel is still hidden at this point, as open() checks, yet the lookup has to find
        // it.
        carousel = g->world().findComponent<ScrollButtonAction>(true);
        ASSERT_NE(carousel, nullptr);
    }
    // Enters the room and opens the carousel with the paw button.
    void open(const std::string& room, const std::map<std::string, int32_t>& settings = {},
              const ph::Value& ads = kNoAdsEver) {
        enter(room, settings, ads);
        ASSERT_FALSE(shown(kCarousel));
        g->tap(kPaw);
        ASSERT_TRUE(shown(kCarousel));
    }
    void TearDown() override { g.reset(); }

    // A path that leads to no object reads as hidden, the same as an object that is switched off
    // itself or through a parent.
    bool shown(const std::string& path) {
        ph::GameObject* o = g->find(path);
        return o && o->activeInHierarchy();
    }
    // The stored balance, which drops by the full price as soon as a purchase is confirmed.
    // balanceLabel() reads the text on screen instead, which counts down to it over the following
    // frames.
    int coins() { return g->engine().settings().getInt("MyCoins"); }
    std::string balanceLabel() { return carousel->myCoinsLabel->text; }
    std::string priceLabel() { return g->find(kBuy + "/Price")->getComponent<ph::Label>()->text; }
    std::string popupText() { return g->find(kPopup + "/Card/Message")->getComponent<ph::Label>()->text; }
    // Paging moves the strip to the left: page n comes to rest n screen widths below the x that
    // page 0 has.
    float stripX() { return g->find(kStrip)->transform().localPosition().x; }
    // Pages to `page` with the right arrow, and lets the strip come to rest.
    void pageTo(int page) {
        while (carousel->page() < page) g->tap(kRight);
        // This only pages forward; a target at or before the current page just waits. The target
        // may be 3 at most, because page() stops there and the loop above would not end. The two
        // seconds let the slide finish, so that stripX() reads a place of rest.
        g->advance(2.0f);
    }
    // The buy button, then the question's OK.
    void buy() {
        // The question has the OK and Cancel pair, while the result that follows has a single OK.
        // This returns with the result popup still up, so a test that wants to page on has to tap
        // kLoneOk first.
        g->tap(kBuy);
        ASSERT_TRUE(game::PopupPanel::popupPanelActive);
        ASSERT_EQ(popupText(), "Do you want to buy the character?");
        g->tap(kPairOk);
    }

    // Owns the engine and everything in it. handler and carousel point into the room that is
    // loaded, so they are valid until g is reset or replaced and must not be kept across a call to
    // enter().
    std::unique_ptr<TestGame> g;
    AnimationHandler* handler = nullptr;
    ScrollButtonAction* carousel = nullptr;
};

TEST_F(ScrollButtonActionTest, ThePawButtonTakesThePetOutAndOpensTheCarouselOnTheCat) {
    open("MainRoom", {{"MyCoins", 345}});
    // The cat is looked for a frame after the tap, so the check holds whether it is removed at
    // once or at the end of the frame.
    g->step();
    EXPECT_EQ(g->find("Cat"), nullptr);
    EXPECT_TRUE(handler->coinsPanelActive);
    EXPECT_FALSE(shown("UI Root/MainScenePanel"));
    EXPECT_EQ(carousel->page(), 0);
    EXPECT_EQ(balanceLabel(), "345");
    EXPECT_TRUE(shown(kPlay));
    EXPECT_FALSE(shown(kBuy));
    EXPECT_FALSE(shown(kLeft));
    EXPECT_TRUE(shown(kRight));
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST_F(ScrollButtonActionTest, CharacterSelectionWithAPopupUpChangesNothing) {
    enter("BedRoom");
    g->component<game::RoomUIManager>("UI Root")->ActivatePopup("A question", true);
    g->step();
    ASSERT_TRUE(game::PopupPanel::popupPanelActive);
    // Called directly rather than through the paw button, so that the handler's own check for a
    // popup is what stops it, and not a popup lying over the button.
    handler->CharacterSelection();
    g->step();
    EXPECT_FALSE(shown(kCarousel));
    EXPECT_NE(g->find("Cat"), nullptr);
    EXPECT_TRUE(shown("UI Root/MainScenePanel"));
    EXPECT_FALSE(handler->coinsPanelActive);
}

TEST_F(ScrollButtonActionTest, TheArrowsShowWhereThereIsAPageToGoTo) {
    open("Gym");
    struct Step {
        const char* arrow;  // tapped, or nullptr for the state as opened
        int page;
        bool left, right;
    };
    // The rows run in order on one open carousel, so each starts from the page the row above left.
    // Together they walk from the cat to the turtle and back, which covers both ends and the
    // middle pages in both directions.
    const std::vector<Step> steps = {
        {nullptr, 0, false, true},
        {"right", 1, true, true},
        {"right", 2, true, true},
        {"right", 3, true, false},
        {"left", 2, true, true},
        {"left", 1, true, true},
        {"left", 0, false, true},
    };
    for (const Step& s : steps) {
        if (s.arrow) g->tap(std::string(s.arrow) == "right" ? kRight : kLeft);
        EXPECT_EQ(carousel->page(), s.page) << "after " << (s.arrow ? s.arrow : "opening");
        EXPECT_EQ(shown(kLeft), s.left) << "page " << s.page;
        EXPECT_EQ(shown(kRight), s.right) << "page " << s.page;
    }
    // Past either end, or under a popup, paging does nothing.
    carousel->PreviousPage();
    // The left arrow is hidden on page 0, so the call above goes straight to the method; the bound
    // has to hold there too, not just in the buttons.
    EXPECT_EQ(carousel->page(), 0);
    pageTo(3);
    carousel->NextPage();
    EXPECT_EQ(carousel->page(), 3);
    // Only the flag is set and no popup is shown, which proves that paging looks at the flag
    // itself.
    game::PopupPanel::popupPanelActive = true;
    carousel->PreviousPage();
    EXPECT_EQ(carousel->page(), 3);
    // The flag is static and outlives this test's engine, so it has to be put back or later tests
    // in the same process would start with paging blocked.
    game::PopupPanel::popupPanelActive = false;
}

TEST_F(ScrollButtonActionTest, EachPageIsOneScreenWideAtEveryWindowSize) {
    // The widgets' screen is 720 wide on a 540 x 960 window, and 1440 wide on 1080 x 960.
    for (const auto& [window, width] : std::vector<std::pair<glm::ivec2, float>>{{{540, 960}, 720.0f},
                                                                                  {{1080, 960}, 1440.0f}}) {
        enter("MainRoom");
        // The window is resized before the paw is tapped, since opening is what lays the pages
        // out. That is why this test uses enter() and not open(). Both windows are 960 high and
        // scale by 4/3: 540 becomes 720 and 1080 becomes 1440.
        g->engine().setScreenSize(window);
        g->tap(kPaw);
        const float start = stripX();
        const auto* grid = g->component<ph::Grid>(kPages);
        EXPECT_FLOAT_EQ(grid->cellWidth, width) << window.x;
        // The owl is page 2, so it lies two widths along: at 1440 in the narrow window and at 2880
        // in the wide one. The strip has to travel the same distance the other way to bring it
        // into view.
        EXPECT_FLOAT_EQ(g->find(kPages + "/OwlPage")->transform().localPosition().x, 2 * width) << window.x;
        pageTo(2);
        EXPECT_FLOAT_EQ(stripX(), start - 2 * width) << window.x;
    }
}

// The strip rests at start - 720 when the carousel is closed on the dog's page. After the window
// doubles in width that place would fall between two pages, so reopening has to move it to start -
// 1440 as well as widen the cells.
TEST_F(ScrollButtonActionTest, AnOpeningAfterTheWindowWidenedLaysThePagesOutAgainOnTheSamePage) {
    open("MainRoom");
    const float start = stripX();
    pageTo(1);
    g->tap(kClose);
    g->engine().setScreenSize({1080, 960});
    g->tap(kPaw);
    EXPECT_EQ(carousel->page(), 1);
    EXPECT_FLOAT_EQ(g->component<ph::Grid>(kPages)->cellWidth, 1440.0f);
    EXPECT_FLOAT_EQ(g->find(kPages + "/DogPage")->transform().localPosition().x, 1440.0f);
    // One frame only, where pageTo() would wait two seconds: a strip still sliding from its old
    // place would not have arrived yet.
    g->step();
    EXPECT_FLOAT_EQ(stripX(), start - 1440.0f) << "the dog's page at once, not a slide from the old place";
}

// The comparison is strict, so a balance equal to the price is refused. Each price is tried at
// exactly its amount and at one coin more, in a new game each time.
TEST_F(ScrollButtonActionTest, APurchaseNeedsMoreCoinsThanThePrice) {
    struct Case {
        int page;
        int32_t balance;
        bool bought;
    };
    // The owl costs 100 and the turtle 150 in every room.
    for (const Case& c : std::vector<Case>{{kOwlPage, 100, false},
                                           {kOwlPage, 101, true},
                                           {kTurtlePage, 150, false},
                                           {kTurtlePage, 151, true}}) {
        open("MainRoom", {{"MyCoins", c.balance}});
        pageTo(c.page);
        const std::string key = c.page == kOwlPage ? "Owl" : "Turtle";
        EXPECT_EQ(priceLabel(), c.page == kOwlPage ? "100" : "150");
        buy();
        EXPECT_TRUE(game::PopupPanel::popupPanelActive);
        EXPECT_EQ(g->engine().settings().hasKey(key), c.bought) << key << " " << c.balance;
        // Both balances that suffice are one above the price, 101 - 100 and 151 - 150, so 1 is
        // left in either case. A refusal must leave the balance untouched.
        EXPECT_EQ(coins(), c.bought ? 1 : c.balance) << key << " " << c.balance;
        EXPECT_EQ(popupText(), c.bought ? key + " Purchased Successfully"
                                        : "You do not have enough coins to buy the character!");
        EXPECT_EQ(shown(kPlay), c.bought);
        EXPECT_EQ(shown(kBuy), !c.bought);
        g->tap(kLoneOk);
        EXPECT_FALSE(game::PopupPanel::popupPanelActive);
    }
}

TEST_F(ScrollButtonActionTest, TheQuestionsCancelBuysNothing) {
    // 500 coins are more than enough for the owl, so nothing but the Cancel button can be what
    // prevents the purchase.
    open("MainRoom", {{"MyCoins", 500}});
    pageTo(kOwlPage);
    g->tap(kBuy);
    g->tap(kPairCancel);
    EXPECT_FALSE(game::PopupPanel::popupPanelActive);
    EXPECT_FALSE(g->engine().settings().hasKey("Owl"));
    EXPECT_EQ(coins(), 500);
    EXPECT_TRUE(shown(kBuy));
}

// The step is a twentieth of the price in whole coins, and at least 1: 100 gives 5, 150 gives 7
// and 10 gives 1. For 150 the steps do not divide evenly: 22 steps of 7 make 154, so the label
// reads 846 for one frame before it settles on 850.
TEST_F(ScrollButtonActionTest, TheBalanceCountsDownAfterStandingStillFor31Frames) {
    struct Case {
        int32_t price;
        int step;
        int steps;  // frames that show a counted value
    };
    // A price under 20 would make the step 0: it still takes a coin a frame and ends.
    for (const Case& c : std::vector<Case>{{100, 5, 20}, {150, 7, 22}, {10, 1, 10}}) {
        const int32_t start = 1000;
        open("Gym", {{"MyCoins", start}});
        // Changed on the open carousel before paging to the owl, so one room can try prices that
        // the scenes do not have.
        carousel->owlCost = c.price;
        pageTo(kOwlPage);
        buy();
        // The first entry is taken before any further step, so the 31 unchanged values are this
        // one and the next 30 frames. The result popup stays up all the while, and the count runs
        // on beneath it.
        std::vector<std::string> shownValues{balanceLabel()};  // the frame of the click
        for (int frame = 0; frame < 31 + c.steps + 5; ++frame) {
            g->step();
            shownValues.push_back(balanceLabel());
        }
        std::vector<std::string> expected(31, std::to_string(start));
        for (int k = 1; k <= c.steps; ++k) expected.push_back(std::to_string(start - k * c.step));
        // The loop above records 1 + 31 + steps + 5 values. After 31 at the start and one for each
        // step, 6 are left, and they show that the label stays on the exact final balance.
        for (int k = 0; k < 6; ++k) expected.push_back(std::to_string(start - c.price));
        EXPECT_EQ(shownValues, expected) << "price " << c.price;
        EXPECT_EQ(coins(), start - c.price);
    }
}

// Owning a pet means that its key exists, whatever its value. The owl is stored as 0 and shows
// Play, while the turtle has no key and shows Buy.
TEST_F(ScrollButtonActionTest, AKeyOfValueZeroCountsAsBought) {
    open("MainRoom", {{"Owl", 0}, {"MyCoins", 500}});
    pageTo(kOwlPage);
    EXPECT_TRUE(shown(kPlay));
    EXPECT_FALSE(shown(kBuy));
    g->tap(kRight);
    EXPECT_TRUE(shown(kBuy)) << "the turtle is still for sale";
    EXPECT_EQ(priceLabel(), "150");
}

TEST_F(ScrollButtonActionTest, TheOwlBoughtShowsPlayAtOnceAndOnLaterVisits) {
    open("MainRoom", {{"MyCoins", 500}});
    pageTo(kOwlPage);
    buy();
    EXPECT_TRUE(shown(kPlay));
    EXPECT_FALSE(shown(kBuy));
    // The result popup has to go first, because the arrows do nothing while a popup is active.
    // Paging to the turtle and back then shows that the buttons are chosen anew for each page.
    g->tap(kLoneOk);
    g->tap(kRight);
    EXPECT_TRUE(shown(kBuy));
    g->tap(kLeft);
    EXPECT_TRUE(shown(kPlay));
    EXPECT_FALSE(shown(kBuy));
    // Played with, then chosen again: the carousel opens on the owl's page, still bought.
    g->tap(kPlay);
    EXPECT_FALSE(shown(kCarousel));
    g->step();
    g->tap(kPaw);
    EXPECT_EQ(carousel->page(), kOwlPage);
    // 500 - 100. On a new opening the label shows the stored balance directly, without counting
    // down again.
    EXPECT_EQ(balanceLabel(), "400");
    EXPECT_TRUE(shown(kPlay));
    EXPECT_FALSE(shown(kBuy));
}

// Play has to do several things together: replace the pet, point the handler at the new one and
// its DetectActions, store the choice, close the carousel and bring the room's panel back. Each
// room then has its own place for the pet.
TEST_F(ScrollButtonActionTest, PlayPutsThePetIntoEachRoomsPlace) {
    struct Case {
        const char* room;
        int page;
        const char* pet;
        glm::vec3 position;
    };
    const std::vector<Case> cases = {
        {"MainRoom", 1, "Dog", {0, 0, 0}},  // the template's own place (checked against it below)
        {"BathRoom", 1, "Dog", {1.72f, -4.31f, 1.0f}},
        {"PlayGround", 2, "Owl", {0.0f, -1.65f, 0.0f}},
        {"Gym", 3, "Turtle", {0.0f, -2.1f, 0.5f}},
        {"BedRoom", 2, "Owl", {-0.3f, 0.1800001f, 2.74f}},
    };
    for (const Case& c : cases) {
        // Ads ready: the play button asks for an interstitial (which then covers the room).
        open(c.room, {{"Owl", 1}, {"Turtle", 1}}, kEveryAdReady);
        pageTo(c.page);
        // Counted just before the tap and compared as a difference, so requests made earlier in
        // the visit do not matter.
        const int interstitials = g->countEvents("ad", {{"kind", "interstitial"}, {"action", "requested"}});
        g->tap(kPlay);
        EXPECT_EQ(g->countEvents("ad", {{"kind", "interstitial"}, {"action", "requested"}}), interstitials + 1);
        ph::GameObject* pet = g->find(c.pet);
        ASSERT_NE(pet, nullptr) << c.room;
        EXPECT_EQ(handler->myCharacter.get(), pet) << c.room;
        EXPECT_EQ(handler->myCharacterDetectActions.get(), pet->getComponent<game::DetectActions>()) << c.room;
        EXPECT_FALSE(handler->coinsPanelActive) << c.room;
        EXPECT_FALSE(handler->isSoapOnBody) << c.room;
        EXPECT_TRUE(shown("UI Root/MainScenePanel")) << c.room;
        EXPECT_FALSE(shown(kCarousel)) << c.room;
        // The page less one: dog 1 becomes 0, owl 2 becomes 1, turtle 3 becomes 2. The cat's page
        // does not occur in these cases.
        const int32_t number = c.page == 1 ? 0 : c.page == 2 ? 1 : 2;
        EXPECT_EQ(ScrollButtonAction::characterNo, number) << c.room;
        EXPECT_EQ(g->engine().settings().getInt("Character"), number) << c.room;
        const glm::vec3 at = pet->transform().position();
        if (std::string(c.room) == "MainRoom") {
            // Made only after pet was looked up by name; with two dogs in the scene, the lookup
            // could return the wrong one.
            ph::GameObject* fresh = g->engine().scenes().instantiate("Dog");
            EXPECT_EQ(at, fresh->transform().position());
        } else {
            EXPECT_NEAR(at.x, c.position.x, 1e-4) << c.room;
            EXPECT_NEAR(at.y, c.position.y, 1e-4) << c.room;
            EXPECT_NEAR(at.z, c.position.z, 1e-4) << c.room;
        }
        if (std::string(c.room) == "BathRoom") {
            // The handler keeps its own copy of the pet's place in this room, and in the
            // playground below, so Play has to update that copy along with the pet.
            EXPECT_EQ(handler->characterGeneralPosInBathRoom, at);
        }
        if (std::string(c.room) == "PlayGround") {
            EXPECT_EQ(handler->characterPosInPlayground, at);
        }
        g->step();
        EXPECT_EQ(g->find("Cat"), nullptr) << c.room;
        EXPECT_EQ(g->errorCount(), 0u) << c.room;
    }
}

TEST_F(ScrollButtonActionTest, PlayInTheBedroomPutsThePetToSleepInItsPose) {
    // Sound is stored as on because the sleeping pet is expected to start a looping sound, which
    // is checked at the end.
    open("BedRoom", {{"Owl", 1}, {"Sound", 1}});
    pageTo(kOwlPage);
    g->tap(kPlay);
    ph::GameObject* owl = g->find("Owl");
    ASSERT_NE(owl, nullptr);
    const glm::vec3 at = owl->transform().position();
    EXPECT_NEAR(at.x, -0.3f, 1e-4);
    EXPECT_NEAR(at.y, 0.18f, 1e-4);
    EXPECT_NEAR(at.z, 2.74f, 1e-4);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1 rather than the components one by one.
    EXPECT_NEAR(std::abs(glm::dot(owl->transform().rotation(), ph::Transform::fromEuler({0, 110, 0}))), 1.0f, 1e-5);
    EXPECT_TRUE(owl->getComponent<ph::ClipPlayer>()->isPlaying("Sleep"));
    // The lamp, its button's sprite, the particles, the clip and the sound all have to agree that
    // the pet is asleep.
    EXPECT_FLOAT_EQ(handler->bedroomLight->getComponent<ph::Light>()->intensity, 0.0f);
    EXPECT_TRUE(handler->sleepParticles->gameObject().activeSelf());
    EXPECT_TRUE(handler->sleepParticles->isPlaying());
    EXPECT_TRUE(handler->suspendActions) << "asleep: only a press wakes the pet";
    ph::AudioSource* source = handler->soundSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(g->component<ph::SpriteWidget>("UI Root/MainScenePanel/Right/Light")->sprite, "light-off");
}

TEST_F(ScrollButtonActionTest, ChoosingThePetInTheBathroomRaisesTheDoorForAllButTheCat) {
    struct Case {
        int page;
        bool raised;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {2, true}, {3, true}}) {
        open("BathRoom", {{"Owl", 1}, {"Turtle", 1}});
        ph::GameObject* door = handler->door.get();
        ASSERT_NE(door, nullptr);
        // The door's own return place moves with it.
        auto* motion = door->getComponent<game::ObjectMotion>();
        // Every case needs an ObjectMotion to look at, so one is added if the door has none. Its
        // return place is then set to a marker value, which shows whether Play wrote to it.
        if (!motion) motion = door->addComponent<game::ObjectMotion>();
        const glm::vec3 returnBefore{4.0f, 3.0f, 2.0f};
        motion->myOriginalPos = returnBefore;
        const glm::vec3 position = door->transform().position();
        const glm::vec3 scale = door->transform().localScale();
        pageTo(c.page);
        g->tap(kPlay);
        const glm::vec3 p = door->transform().position();
        const glm::vec3 s = door->transform().localScale();
        if (!c.raised) {
            EXPECT_EQ(p, position);
            EXPECT_EQ(s, scale);
            EXPECT_EQ(motion->myOriginalPos, returnBefore);
        } else {
            // Only the height and the vertical scale change; x, z and the width stay as the scene
            // has them.
            EXPECT_FLOAT_EQ(p.y, 1.68f) << c.page;
            EXPECT_FLOAT_EQ(s.y, 1.28f) << c.page;
            EXPECT_FLOAT_EQ(p.x, position.x) << c.page;
            EXPECT_FLOAT_EQ(p.z, position.z) << c.page;
            EXPECT_FLOAT_EQ(s.x, scale.x) << c.page;
            // The return place has to follow the door, or a later return would take it back to its
            // old height.
            EXPECT_EQ(motion->myOriginalPos, p) << c.page;
        }
    }
}

TEST_F(ScrollButtonActionTest, CloseAndTheBackKeyBringThePetBackWithoutChoosing) {
    for (const bool byBackKey : {false, true}) {
        // Character 0 is the dog, so the dog is what has to come back. Paging to the owl first
        // shows that looking at a page is not choosing it.
        open("PlayGround", {{"Character", 0}});
        pageTo(kOwlPage);
        if (byBackKey) {
            g->back();
            g->step();
        } else {
            g->tap(kClose);
        }
        EXPECT_FALSE(shown(kCarousel));
        EXPECT_NE(g->find("Dog"), nullptr);
        EXPECT_EQ(handler->myCharacter.get(), g->find("Dog"));
        EXPECT_FALSE(handler->coinsPanelActive);
        EXPECT_EQ(g->engine().settings().getInt("Character"), 0);
        EXPECT_EQ(g->engine().scenes().activeSceneName(), "PlayGround") << "the room stays";
        EXPECT_EQ(g->countEvents("ad", {{"kind", "interstitial"}, {"action", "requested"}}), 0);
    }
}

// One press of the back key closes one layer, the popup before the carousel. The cat is still gone
// afterwards, because the carousel has not given the pet back yet.
TEST_F(ScrollButtonActionTest, TheBackKeyUnderAPopupClosesOnlyThePopup) {
    open("MainRoom", {{"MyCoins", 500}});
    pageTo(kOwlPage);
    g->tap(kBuy);
    ASSERT_TRUE(game::PopupPanel::popupPanelActive);
    g->back();
    g->step();
    EXPECT_FALSE(game::PopupPanel::popupPanelActive);
    EXPECT_TRUE(shown(kCarousel));
    EXPECT_EQ(g->find("Cat"), nullptr);
}

TEST_F(ScrollButtonActionTest, ACarouselWithoutItsGridOrNestingIsReportedAndDoesNothing) {
    TestGame::Options o;
    o.realAssets = true;
    // A game of its own rather than the fixture's: enter() is not called here, so g stays empty
    // and there is still just one engine.
    TestGame game(std::move(o));
    game.step();
    // The component sits alone on a root object, with two children as pages but no Grid and none
    // of the strip and carousel parents that the rooms have.
    const ph::Value scene = ph::Value::parse(R"({"objects": [
      {"name": "Pages", "components": [{"type": "ScrollButtonAction"}], "children": [{"name": "A"}, {"name": "B"}]}
    ]})");
    ASSERT_TRUE(game.loadScene(scene));
    game.step();
    auto* lonely = game.component<ScrollButtonAction>("Pages");
    ASSERT_NE(lonely, nullptr);
    lonely->NextPage();
    lonely->NextPage();
    lonely->Play();
    lonely->Purchase();
    game.step();
    EXPECT_EQ(game.errorCount(), 0u);
    EXPECT_EQ(lonely->carouselRoot(), nullptr);
    // Exactly one warning, although four methods were called on the incomplete carousel: it is
    // reported once and the calls then do nothing.
    EXPECT_EQ(game.countEvents("warning", {{"text", "the carousel Pages has no grid"}}), 1);
}

}  // namespace
