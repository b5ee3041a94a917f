// Room set-up on the real room scenes: the pet for the stored character, its place in each room,
// the marked room button, the bathroom door, the sleeping pet in the bedroom, the earned coins
// and the locks of bought rooms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "minigame/GameManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "rooms/RoomUIManager.h"
#include "services/remoteAds.h"
#include "shop/ScrollButtonAction.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::RoomUIManager;
using test::TestGame;

namespace {

// The index is the number stored under "Character": 0 is the Dog and 3 is the Cat. Tests use it
// both as the setting to store and to look up the expected object name, so the order must match
// the game's numbering.
const char* const kPets[] = {"Dog", "Owl", "Turtle", "Cat"};
constexpr const char* kMainPanel = "UI Root/MainScenePanel";

// Each enter() call replaces the whole game, so ui, room_ and any object pointer taken from an
// earlier room are dead afterwards. A test that compares two rooms has to copy the values it needs
// before it enters the second.
class RoomUIManagerTest : public ::testing::Test {
protected:
    // Starts the game in a room; `settings` are stored before the room's first frame.
    void enter(const std::string& room, const std::map<std::string, int32_t>& settings = {}) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        // The value stays null unless a test assigns it before calling enter(), so a test that
        // leaves it alone starts without a config file of its own.
        if (!deployment.is_null()) {
            // With the real assets the deployment values come from a file.
            configFile = (std::filesystem::temp_directory_path() / "pethouse-rooms-config.json").string();
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the game that reads it is created.
            std::ofstream(configFile) << deployment.dump();
            o.extra.configFile = configFile;
        }
        o.settings = settings;
        // Assigning the new pointer alone would construct the new game before destroying the old
        // one; the explicit reset keeps the two from overlapping.
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        // A failed ASSERT leaves only enter(), not the test that called it, so the lines after the
        // call still run.
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        ui = g->component<RoomUIManager>("UI Root");
        ASSERT_NE(ui, nullptr);
        // The handler is reached through a static handle that belongs to the current game, so it
        // is read again on every start.
        room_ = AnimationHandler::_instance.get();
        ASSERT_NE(room_, nullptr);
    }
    ph::GameObject* pet() { return ui->character(); }
    ph::SpriteWidget* widget(const std::string& path) { return g->component<ph::SpriteWidget>(path); }
    // The button's sprite and its normal, hover and disabled sprites; the pressed one apart.
    void expectMarked(const std::string& path, const std::string& sprite, const std::string& pressed) {
        ph::SpriteWidget* w = widget(path);
        ASSERT_NE(w, nullptr) << path;
        auto* b = w->gameObject().getComponent<ph::Button>();
        EXPECT_EQ(w->sprite, sprite) << path;
        EXPECT_EQ(b->normalSprite, sprite) << path;
        EXPECT_EQ(b->hoverSprite, sprite) << path;
        EXPECT_EQ(b->disabledSprite, sprite) << path;
        EXPECT_EQ(b->pressedSprite, pressed) << path;
    }
    // Counts the events of the current game only; the count starts again with each enter().
    int soundsStarted(const std::string& clip) { return g->countEvents("sound", {{"clip", clip}}); }

    // The game goes first, then the file it was configured from. Repeated enter() calls write to
    // the same path, so one removal is enough, and an empty name means no file was written.
    void TearDown() override {
        g.reset();
        if (!configFile.empty()) std::filesystem::remove(configFile);
    }

    ph::Value deployment;  // ad readiness and the like, when a test sets it
    std::string configFile;
    std::unique_ptr<TestGame> g;
    RoomUIManager* ui = nullptr;
    AnimationHandler* room_ = nullptr;
};

// Nothing is stored here, so the room has to choose the pet itself. It falls back to number 3,
// writes that back to the settings, and both the static number and the room's handles must agree
// with the pet that was made.
TEST_F(RoomUIManagerTest, AFirstVisitMakesTheCatAndRemembersIt) {
    enter("MainRoom");
    ASSERT_NE(pet(), nullptr);
    EXPECT_EQ(pet()->name(), "Cat");
    EXPECT_EQ(g->engine().settings().getInt("Character"), 3);
    EXPECT_EQ(game::ScrollButtonAction::characterNo, 3);
    EXPECT_EQ(room_->myCharacter.get(), pet());
    EXPECT_EQ(room_->myCharacterDetectActions.get(), pet()->getComponent<game::DetectActions>());
    EXPECT_EQ(g->errorCount(), 0u);
}

// Covers four rooms with four pets, 16 separate starts. The bedroom is left out because its pose
// differs for each pet and its light is on; it has a test of its own.
TEST_F(RoomUIManagerTest, EachRoomPlacesEachPetAndMarksItsButton) {
    struct Row {
        const char* room;
        const char* button;
        const char* sprite;
        const char* pressed;
        bool place;
        glm::vec3 position;
    };
    // A row with place set to false skips the position check, because the main room keeps the
    // template's position. It is also the one row whose pressed sprite differs from the other
    // three.
    const Row rows[] = {
        {"MainRoom", "Rooms/MainRoomButton", "mainroom-icon", "mainroom-red-btn", false, {}},
        {"BathRoom", "Rooms/BathRoomButton", "bathroom-red-btn", "bathroom-red-btn", true, {1.72f, -4.31f, 1.0f}},
        {"PlayGround", "Rooms/PlayGroundButton", "playground-red-btn", "playground-red-btn", true, {0, -1.65f, 0}},
        {"Gym", "Rooms/GymButton", "gym-red-btn", "gym-red-btn", true, {0, -2.1f, 0.5f}},
    };
    for (const Row& r : rows) {
        for (int number = 0; number < 4; ++number) {
            SCOPED_TRACE(std::string(r.room) + " " + kPets[number]);
            enter(r.room, {{"Character", number}});
            ASSERT_NE(pet(), nullptr);
            EXPECT_EQ(pet()->name(), kPets[number]);
            const glm::vec3 p = pet()->transform().position();
            if (r.place) {
                EXPECT_NEAR(p.x, r.position.x, 1e-5f);
                EXPECT_NEAR(p.y, r.position.y, 1e-5f);
                EXPECT_NEAR(p.z, r.position.z, 1e-5f);
            }
            // The playground also shrinks the pet to 0.8 on each axis, and the handler must
            // remember the very position the pet was given, so that comparison is exact.
            if (std::string(r.room) == "PlayGround") {
                EXPECT_EQ(pet()->transform().localScale(), glm::vec3(0.8f));
                EXPECT_EQ(room_->characterPosInPlayground, p);
            }
            if (std::string(r.room) == "BathRoom") {
                EXPECT_EQ(room_->characterGeneralPosInBathRoom, p);
            }
            expectMarked(std::string(kMainPanel) + "/" + r.button, r.sprite, r.pressed);
            EXPECT_FALSE(g->find(std::string(kMainPanel) + "/Right/Light")->activeSelf());
            EXPECT_EQ(g->errorCount(), 0u);
        }
    }
}

TEST_F(RoomUIManagerTest, TheMainRoomLeavesThePetWhereItsTemplatePutsIt) {
    enter("MainRoom", {{"Character", 0}});
    ph::GameObject* dog = pet();
    // A second Dog made straight from the template serves as the reference, so the test holds no
    // coordinates and keeps working when the template is moved or rescaled.
    ph::GameObject* fresh = g->engine().scenes().instantiate("Dog");
    EXPECT_EQ(dog->transform().position(), fresh->transform().position());
    EXPECT_EQ(dog->transform().localScale(), fresh->transform().localScale());
}

TEST_F(RoomUIManagerTest, OnlyTheCatLeavesTheBathroomDoorAsItStands) {
    enter("BathRoom", {{"Character", 3}});
    ph::Transform& authored = g->find("door")->transform();
    // These are copies on purpose: the reference above points into a game that the next enter()
    // destroys.
    const glm::vec3 doorAt = authored.position(), doorScale = authored.localScale();
    // If the scene's door already stood at 1.68, the checks below could not tell a moved door from
    // an untouched one.
    EXPECT_NE(doorAt.y, 1.68f);
    // Stops before 3, the Cat, whose visit above supplied the untouched values. For the others
    // only the height and the vertical scale change; x and z must still equal the Cat's door.
    for (int number = 0; number < 3; ++number) {
        SCOPED_TRACE(kPets[number]);
        enter("BathRoom", {{"Character", number}});
        ph::Transform& door = g->find("door")->transform();
        EXPECT_EQ(room_->door.get(), g->find("door"));
        EXPECT_FLOAT_EQ(door.position().x, doorAt.x);
        EXPECT_FLOAT_EQ(door.position().y, 1.68f);
        EXPECT_FLOAT_EQ(door.position().z, doorAt.z);
        EXPECT_FLOAT_EQ(door.localScale().x, doorScale.x);
        EXPECT_FLOAT_EQ(door.localScale().y, 1.28f);
        EXPECT_FLOAT_EQ(door.localScale().z, doorScale.z);
    }
}

TEST_F(RoomUIManagerTest, TheBedroomStartsWithTheSleepingPetAndItsSnoring) {
    struct Pose {
        glm::vec3 position;
        glm::vec3 euler;
    };
    // One row for each pet, in the order of kPets: position first, then Euler angles in degrees.
    const Pose poses[] = {{{-0.37f, -1.11f, 0.32f}, {-38.5f, 168.56f, 11.96291f}},
                          {{-0.28f, -1.4f, 0.4f}, {-32.2f, -174.73f, 0.0f}},
                          {{0.2000238f, -1.049997f, 1.459999f}, {6.460573f, 83.97687f, 30.85513f}},
                          {{0.19f, -1.94f, 1.3f}, {-33.38f, 180.0f, -3.100037f}}};
    for (int number = 0; number < 4; ++number) {
        SCOPED_TRACE(kPets[number]);
        enter("BedRoom", {{"Character", number}, {"Sound", 1}});
        auto* clips = pet()->getComponent<ph::ClipPlayer>();
        EXPECT_TRUE(clips->isPlaying("Sleep"));
        const glm::vec3 p = pet()->transform().position();
        EXPECT_NEAR(glm::distance(p, poses[number].position), 0.0f, 1e-4f);
        // A quaternion and its negative describe the same rotation, so the dot product may come
        // out near 1 or near -1. The absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(pet()->transform().rotation(), ph::Transform::fromEuler(poses[number].euler))),
                    1.0f, 1e-5f);
        auto* towel = pet()->getComponent<game::DetectActions>()->myTowel.get();
        ASSERT_NE(towel, nullptr);
        EXPECT_FALSE(towel->activeSelf());
        EXPECT_TRUE(g->find(std::string(kMainPanel) + "/Right/Light")->activeSelf());
        expectMarked(std::string(kMainPanel) + "/Rooms/BedRoomButton", "bedroom-red-btn", "bedroom-red-btn");
        EXPECT_TRUE(room_->suspendActions);

        // Two separate sources are involved: the music plays from the camera at once, while the
        // snoring plays from the UI root after a delay.
        auto* music = g->find("Main Camera")->getComponent<ph::AudioSource>();
        auto* snore = g->find("UI Root")->getComponent<ph::AudioSource>();
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FALSE(snore->isPlaying());
        // The two steps bracket the delay: still silent after 0.45 s, snoring by 0.55 s, so the
        // start lies at about half a second.
        g->advance(0.45f);
        EXPECT_FALSE(snore->isPlaying());
        g->advance(0.1f);
        EXPECT_TRUE(snore->isPlaying());
        EXPECT_TRUE(snore->loop());
        ASSERT_NE(snore->clip(), nullptr);
        EXPECT_EQ(snore->clip()->name(), "snoring");
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

TEST_F(RoomUIManagerTest, WithSoundOffTheBedroomIsQuietButThePetStillSleeps) {
    // A stored 0 and a setting that was never stored must both count as sound off. The empty map
    // stores no character either, so that pass also relies on the fallback pet.
    for (const auto& settings : {std::map<std::string, int32_t>{{"Sound", 0}}, std::map<std::string, int32_t>{}}) {
        enter("BedRoom", settings);
        EXPECT_TRUE(pet()->getComponent<ph::ClipPlayer>()->isPlaying("Sleep"));
        // One second is well past the 0.55 s by which snoring has begun with sound on, so silence
        // here is not just the delay.
        g->advance(1.0f);
        EXPECT_FALSE(g->find("Main Camera")->getComponent<ph::AudioSource>()->isPlaying());
        EXPECT_FALSE(g->find("UI Root")->getComponent<ph::AudioSource>()->isPlaying());
        EXPECT_EQ(soundsStarted("snoring"), 0);
        EXPECT_EQ(soundsStarted("bedroom-music"), 0);
    }
}

TEST_F(RoomUIManagerTest, CoinsWonInTwoMiniGamesFlyInAsOneSumOnce) {
    // The counter is static and outlives a game, so a sum left by an earlier test has to be
    // cleared first.
    game::GameManager::coinsGenerated = 0;
    game::GameManager::coinsGenerated += 7;  // two mini games in a row
    game::GameManager::coinsGenerated += 5;
    enter("Gym", {{"Gym", 1}});
    const std::string badgePath = std::string(kMainPanel) + "/Top/EarnedCoins";
    ph::GameObject* badge = g->find(badgePath);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->getComponentInChildren<ph::Label>(true)->text, "12");
    // The room takes the sum over and zeroes the counter during set-up; without that the next room
    // would show the same 12 coins again.
    EXPECT_EQ(game::GameManager::coinsGenerated, 0);
    // The wait and the flight take 0.6 + 1.3 = 1.9 s. After 1.0 s the badge still exists; after
    // 2.5 s it is past the end. A null result means destroyed, since find() also returns inactive
    // objects.
    g->advance(1.0f);
    ASSERT_NE(g->find(badgePath), nullptr);
    g->advance(1.5f);  // landed on the coins button: gone
    EXPECT_EQ(g->find(badgePath), nullptr);

    // The new room has its own badge, which stays hidden for longer than a whole flight because no
    // coins are left to show.
    enter("MainRoom");
    EXPECT_FALSE(g->find(badgePath)->activeSelf());
    g->advance(3.0f);
    EXPECT_FALSE(g->find(badgePath)->activeSelf());
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST_F(RoomUIManagerTest, TheBadgeFliesToTheCoinsButton) {
    game::GameManager::coinsGenerated = 3;
    enter("MainRoom");
    ph::GameObject* badge = g->find(std::string(kMainPanel) + "/Top/EarnedCoins");
    const glm::vec3 coins = g->find(std::string(kMainPanel) + "/Top/Coins")->transform().localPosition();
    g->advance(1.85f);  // just before the flight's end (0.6 s wait, 1.3 s flight)
    // Confirms that the badge still exists before the pointer taken earlier is used. Both objects
    // sit under Top, so their local positions can be compared directly.
    ASSERT_NE(g->find(std::string(kMainPanel) + "/Top/EarnedCoins"), nullptr);
    EXPECT_LT(glm::distance(badge->transform().localPosition(), coins), 40.0f);
}

// What counts is that the key is stored, not its value: 0 and -3 open a room just as 1 does, and
// each key affects only its own lock.
TEST_F(RoomUIManagerTest, AStoredRoomOfAnyValueHidesItsLock) {
    const std::string gymLock = std::string(kMainPanel) + "/Rooms/GymButton/GymLock";
    const std::string yardLock = std::string(kMainPanel) + "/Rooms/PlayGroundButton/PlaygroundLock";
    enter("MainRoom");
    EXPECT_TRUE(g->find(gymLock)->activeSelf());
    EXPECT_TRUE(g->find(yardLock)->activeSelf());
    enter("BathRoom", {{"Gym", 0}});
    EXPECT_FALSE(g->find(gymLock)->activeSelf());
    EXPECT_TRUE(g->find(yardLock)->activeSelf());
    enter("BedRoom", {{"PlayGround", -3}, {"Gym", 1}});
    EXPECT_FALSE(g->find(gymLock)->activeSelf());
    EXPECT_FALSE(g->find(yardLock)->activeSelf());
}

TEST_F(RoomUIManagerTest, ACharacterOutsideTheFourBringsTheCatBackForGood) {
    // A damaged settings file must not leave every room without a pet for good.
    for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"}) {
        SCOPED_TRACE(room);
        enter(room, {{"Character", 7}, {"Sound", 1}});
        ASSERT_NE(pet(), nullptr);
        EXPECT_EQ(pet()->name(), "Cat");
        EXPECT_EQ(room_->myCharacter.get(), pet());
        // The fallback must replace the unknown pet, not add the Cat beside another one.
        for (const char* name : {"Dog", "Owl", "Turtle"}) EXPECT_EQ(g->find(name), nullptr);
        EXPECT_EQ(game::ScrollButtonAction::characterNo, 3);
        // The 7 is overwritten in the settings, so the next start finds a valid number. The repair
        // is reported as one warning and not as an error.
        EXPECT_EQ(g->engine().settings().getInt("Character"), 3);
        EXPECT_EQ(g->countEvents("warning"), 1);
        g->advance(1.0f);
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

TEST_F(RoomUIManagerTest, EveryRoomAsksForTheBannerAndChecksForVideos) {
    // Must be set before enter(), which writes it to the config file for each of the five starts.
    deployment = {{"ads", {{"banner", "ready"}, {"interstitial", "ready"}, {"rewarded", "ready"}}}};
    for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"}) {
        SCOPED_TRACE(room);
        enter(room);
        EXPECT_EQ(g->countEvents("ad", {{"kind", "banner"}, {"action", "requested"}}), 2);  // the controller's creation, then the room's set-up
        EXPECT_TRUE(game::remoteAds::Instance()->rewardavailable);  // checked at once
        EXPECT_TRUE(ui->isInvoking("checkads"));
    }
}

TEST_F(RoomUIManagerTest, EveryButtonOfEveryRoomCanBePressed) {
    for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"}) {
        SCOPED_TRACE(room);
        enter(room, {{"Gym", 1}, {"PlayGround", 1}});
        // Paths are collected instead of pointers, because a tap may change the room and destroy
        // the buttons found here.
        std::vector<std::string> buttons;
        for (auto* b : g->find(kMainPanel)->getComponentsInChildren<ph::Button>()) buttons.push_back(b->gameObject().path());
        // Guards against an empty or short list, with which the loop below would pass without
        // pressing much.
        EXPECT_GE(buttons.size(), 11u);
        for (const std::string& path : buttons) {
            // Looked up again each time: an earlier tap may have removed or hidden this button, or
            // covered it by hiding a parent.
            if (!g->find(path) || !g->find(path)->activeInHierarchy()) continue;
            g->tap(path);
            g->step(3);
        }
        EXPECT_EQ(g->errorCount(), 0u);
    }
}

}  // namespace
