// The room objects a child can tap, on the real room scenes and tapped where they are drawn: the
// main room's cupboard and its robot, the bouncing toys, the bedroom's lamp-tied toys that wake
// the pet and turn into stars, the panels that keep taps off them, and every room's objects.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "activities/ExtraInteractions.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/touch/ColliderTouch.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/WidgetService.h"
#include "rooms/RoomUIManager.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::ExtraInteractions;
using test::TestGame;

namespace {

constexpr const char* kCupboard = "TV/Rail/Door";
constexpr const char* kRobot = "TV/Robot";
constexpr const char* kLightButton = "UI Root/MainScenePanel/Right/Light";
constexpr float kBounce = 1.99f;

class ExtraInteractionsTest : public ::testing::Test {
protected:
    // Starts the game in a room with the cat (or `character`), sound on unless asked.
    void enter(const std::string& room, int32_t character = 3, int32_t sound = 1) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.settings = {{"Sound", sound}, {"Character", character}};
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        handler = AnimationHandler::_instance.get();
        ASSERT_TRUE(handler && handler->myCharacter);
        clips = handler->myCharacter->getComponent<ph::ClipPlayer>();
        g->step(60);  // the room settles (the bedroom's snoring starts half a second in)
    }
    void TearDown() override {
        g.reset();
        game::LoaderPanel::loaderActive = false;
        game::PopupPanel::popupPanelActive = false;
    }
    // Where a tap reaches the object's collider (and nothing in front of it).
    glm::vec2 pointOn(const std::string& path) {
        ph::GameObject* o = g->find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* collider = o ? o->getComponent<ph::Collider>() : nullptr;
        EXPECT_NE(collider, nullptr) << path;
        std::optional<glm::vec2> p = collider ? collider->screenPoint() : std::nullopt;
        EXPECT_TRUE(p) << path << " cannot be tapped anywhere on screen";
        return p.value_or(glm::vec2(0.0f));
    }
    void tapOn(const std::string& path) { g->tap(pointOn(path)); }
    // A tap at `p` on the object plays its tap sound and shows something: it moves, or its toy or
    // its star shows.
    void expectAnswers(const std::string& path, glm::vec2 p) {
        ph::GameObject* o = g->find(path);
        auto* tappable = o->getComponent<ExtraInteractions>();
        auto* sound = o->getComponent<ph::AudioSource>();
        ASSERT_TRUE(sound && sound->clip()) << "a tap sound";
        const glm::vec3 before = o->transform().position();
        ph::GameObject* shown = tappable->isCupboard ? tappable->myToy.get() : tappable->myStar.get();
        const std::string clip = sound->clip()->name();
        const int sounds = played(clip);
        g->tap(p);
        g->step(8);
        EXPECT_EQ(played(clip), sounds + 1);
        const bool gone = g->world().findByPath(path) == nullptr;  // a lamp-tied toy, now its star
        const bool moved = !gone && glm::distance(o->transform().position(), before) > 0.3f;
        EXPECT_TRUE(moved || (shown && shown->activeInHierarchy())) << "something to see";
        g->advance(2.5f);  // bounces end, the bedroom pet sleeps again
    }
    int played(const std::string& clip) { return g->countEvents("sound", {{"clip", clip}}); }
    int soundsPlayed() { return static_cast<int>(g->events("sound").size()); }
    ph::Light* lamp() {
        ph::GameObject* o = g->find("Lamp Light");
        return o ? o->getComponent<ph::Light>() : nullptr;
    }
    glm::vec3 worldPos(const std::string& path) { return g->find(path)->transform().position(); }

    std::unique_ptr<TestGame> g;
    AnimationHandler* handler = nullptr;
    ph::ClipPlayer* clips = nullptr;
};

TEST_F(ExtraInteractionsTest, TheCupboardOpensWideEnoughToSeeAndTwoTapsBringItBackWithItsToyHidden) {
    enter("MainRoom");
    ph::GameObject* door = g->find(kCupboard);
    auto* cupboard = door->getComponent<ExtraInteractions>();
    ASSERT_TRUE(cupboard && cupboard->isCupboard);
    ph::GameObject* robot = g->find(kRobot);
    ASSERT_FALSE(robot->activeSelf());
    const glm::vec3 closedLocal = door->transform().localPosition();
    const glm::vec3 closed = door->transform().position();
    const glm::vec2 onDoor = pointOn(kCupboard);

    g->tap(onDoor);
    EXPECT_TRUE(cupboard->cupboardOut());
    EXPECT_NEAR(door->transform().localPosition().y, closedLocal.y - 0.12f, 1e-5f);
    EXPECT_GT(closed.y - door->transform().position().y, 1.0f) << "the drop shows at room scale";
    EXPECT_TRUE(robot->activeInHierarchy());
    EXPECT_TRUE(cupboard->myParticles->isPlaying());
    EXPECT_EQ(played("drawer"), 1);
    EXPECT_EQ(played("squeak"), 1) << "the robot's own sound";

    // The robot is a toy of its own: it hops in the niche and lands where it sits, whatever its
    // hops' rhythm.
    const glm::vec3 robotRest = worldPos(kRobot);
    tapOn(kRobot);
    EXPECT_EQ(played("squeak"), 2);
    g->step(8);
    EXPECT_GT(worldPos(kRobot).y, robotRest.y + 0.1f);
    g->advance(kBounce + 0.1f);
    EXPECT_NEAR(glm::distance(worldPos(kRobot), robotRest), 0.0f, 1e-5f);

    tapOn(kCupboard);  // where the open door hangs now, below the niche
    EXPECT_FALSE(cupboard->cupboardOut());
    EXPECT_NEAR(glm::distance(door->transform().localPosition(), closedLocal), 0.0f, 1e-5f);
    EXPECT_FALSE(robot->activeSelf());
    EXPECT_EQ(played("drawer"), 2);
    EXPECT_EQ(played("squeak"), 2);
}

TEST_F(ExtraInteractionsTest, ABounceLastsItsTimeWhateverTheTapsAndEndsWhereTheToyRests) {
    enter("MainRoom");
    const glm::vec3 rest = worldPos("Ball");
    auto* tween = g->find("Ball")->getComponent<ph::TweenPosition>();
    ASSERT_FALSE(tween->enabled()) << "authored still";
    const glm::vec2 onBall = pointOn("Ball");
    g->tap(onBall);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(played("jump"), 1);
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        g->step();
        highest = std::max(highest, worldPos("Ball").y - rest.y);
    }
    EXPECT_GT(highest, 1.0f) << "the ball hops";
    g->press(onBall);  // a tap during the bounce plays the sound but does not prolong it
    g->step();
    g->release();
    g->step();
    EXPECT_EQ(played("jump"), 2);
    g->advance(kBounce - 34.0f / 60.0f - 0.05f);
    EXPECT_TRUE(tween->enabled());
    g->advance(0.1f);
    EXPECT_FALSE(tween->enabled());
    EXPECT_NEAR(glm::distance(worldPos("Ball"), rest), 0.0f, 1e-5f) << "it lands where it rests";
    g->advance(1.0f);
    EXPECT_NEAR(glm::distance(worldPos("Ball"), rest), 0.0f, 1e-5f);
    // And bounces again from there.
    g->tap(onBall);
    g->step(10);
    EXPECT_GT(worldPos("Ball").y, rest.y + 0.3f);
}

TEST_F(ExtraInteractionsTest, NothingAnswersATapUnderTheCoinsPanelTheCarouselTheLoaderOrAPopup) {
    struct Case {
        const char* what;
        std::function<void(TestGame&, AnimationHandler&)> raise;
    };
    const Case cases[] = {
        {"the coins panel", [](TestGame& game, AnimationHandler&) { game.tap("UI Root/MainScenePanel/Top/Coins"); }},
        // The character carousel raises the coins panel's flag.
        {"the carousel's flag", [](TestGame&, AnimationHandler& h) { h.coinsPanelActive = true; }},
        {"the loading panel", [](TestGame&, AnimationHandler&) { game::LoaderPanel::loaderActive = true; }},
        {"a popup",
         [](TestGame& game, AnimationHandler&) {
             game.component<game::RoomUIManager>("UI Root")->ActivatePopup("Hello", false);
         }},
    };
    for (const char* room : {"MainRoom", "BedRoom"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(room) + ", " + c.what);
            enter(room);
            std::vector<ph::GameObject*> objects;
            std::vector<glm::vec2> points;
            for (ExtraInteractions* o : g->world().findComponents<ExtraInteractions>()) {
                objects.push_back(&o->gameObject());
                points.push_back(pointOn(o->gameObject().path()));
            }
            ASSERT_GE(objects.size(), 2u);
            const float light = lamp() ? lamp()->intensity : 0.0f;
            c.raise(*g, *handler);
            const int sounds = soundsPlayed();
            for (size_t i = 0; i < objects.size(); ++i) {
                const glm::vec3 before = objects[i]->transform().position();
                g->tap(points[i]);
                g->step(10);
                EXPECT_NEAR(glm::distance(objects[i]->transform().position(), before), 0.0f, 1e-5f)
                    << objects[i]->path();
                EXPECT_TRUE(objects[i]->activeSelf()) << objects[i]->path();
            }
            EXPECT_EQ(soundsPlayed(), sounds) << "not even a tap sound";
            if (lamp()) {
                EXPECT_FLOAT_EQ(lamp()->intensity, light);
            }
            EXPECT_FALSE(g->find(kRobot) && g->find(kRobot)->activeSelf());
            game::LoaderPanel::loaderActive = false;
        }
    }
}

TEST_F(ExtraInteractionsTest, WithThePetAwakeAndTheLightOnALampTiedToyOnlyBecomesItsStar) {
    enter("BedRoom");
    g->tap(kLightButton);  // off: asleep
    g->tap(kLightButton);  // on: awake, asleep again 3 s from here
    ASSERT_TRUE(clips->isPlaying("Idle"));
    ASSERT_FLOAT_EQ(lamp()->intensity, 0.5f);
    const glm::vec3 petAt = handler->myCharacter->transform().position();
    const int sounds = soundsPlayed();

    tapOn("Rocket");
    g->step();  // the toy goes at the end of its frame
    EXPECT_EQ(g->world().findByPath("Rocket"), nullptr);
    ph::GameObject* star = g->find("Rocket Star");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(played("pop"), 1);
    EXPECT_EQ(played("twinkle"), 1);
    EXPECT_EQ(soundsPlayed(), sounds + 2) << "only the toy's and the star's sounds";
    EXPECT_TRUE(clips->isPlaying("Idle"));
    EXPECT_NEAR(glm::distance(handler->myCharacter->transform().position(), petAt), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(lamp()->intensity, 0.5f);
    // The light button's sleep is the only one due: the pet sleeps 3 s after that press, once.
    g->advance(3.0f);
    EXPECT_TRUE(clips->isPlaying("Sleep"));
    const int snores = played("snoring");
    g->advance(3.5f);
    EXPECT_EQ(played("snoring"), snores);
    EXPECT_TRUE(star->activeSelf()) << "the star stays";
}

TEST_F(ExtraInteractionsTest, InTheDarkALampTiedToyWakesThePetLightsTheLampAndThePetSleepsAgain) {
    struct Case {
        int32_t character;
        const char* awake;
    };
    for (const Case c : {Case{0, "Idle2"}, Case{1, "Idle"}, Case{2, "Idle"}, Case{3, "Idle"}}) {
        SCOPED_TRACE(c.character);
        enter("BedRoom", c.character);
        g->tap(kLightButton);  // off: the pet sleeps in the dark
        ASSERT_TRUE(clips->isPlaying("Sleep"));
        ASSERT_FLOAT_EQ(lamp()->intensity, 0.0f);
        g->advance(1.0f);
        ASSERT_TRUE(handler->soundSource()->isPlaying()) << "snoring";
        auto* profile = handler->myCharacterDetectActions.get();
        auto* ui = g->component<game::RoomUIManager>("UI Root");

        tapOn("Moon");
        EXPECT_TRUE(clips->isPlaying(c.awake));
        EXPECT_NEAR(glm::distance(handler->myCharacter->transform().position(), profile->myPosAwakeInBed), 0.0f,
                    1e-4f);
        EXPECT_FALSE(handler->sleepParticles->gameObject().activeSelf());
        EXPECT_FALSE(handler->soundSource()->isPlaying()) << "the snoring stops";
        EXPECT_FLOAT_EQ(lamp()->intensity, 0.5f);
        EXPECT_EQ(g->component<ph::Button>(kLightButton)->normalSprite, "light-on");
        EXPECT_FLOAT_EQ(ui->bedBack->color.r, 1.0f) << "the bed is lit";
        EXPECT_TRUE(g->find("Moon Star")->activeSelf());
        EXPECT_EQ(g->world().findByPath("Moon"), nullptr);

        g->advance(2.8f);
        EXPECT_TRUE(clips->isPlaying(c.awake));
        g->advance(0.3f);
        EXPECT_TRUE(clips->isPlaying("Sleep")) << "asleep again 3 s after the tap";
        EXPECT_FLOAT_EQ(lamp()->intensity, 0.0f);
        EXPECT_TRUE(g->find("Moon Star")->activeSelf());
    }
}

TEST_F(ExtraInteractionsTest, ATapOnAToyInFrontOfThePetIsTheToysAloneForTheWholePress) {
    // The ball is put in the line of sight to a body part, half-way from the camera; without it
    // the same touches reach the pet.
    struct Case {
        const char* part;
        bool ballInFront;
    };
    const Case cases[] = {{"Bip01 Head", true}, {"Bip01 Spine1", true}, {"Bip01 Head", false}, {"Bip01 Spine1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.ballInFront ? ", the ball in front" : ", nothing in front"));
        enter("MainRoom");
        const glm::vec2 onPart = g->pointOf(c.part);
        ph::GameObject* ball = g->find("Ball");
        auto* hop = ball->getComponent<ph::TweenPosition>();
        if (c.ballInFront) {
            const ph::Ray ray = ph::Camera::main()->screenPointToRay(onPart);
            const glm::vec3 inFront = ray.at(8.0f);
            ball->transform().setPosition(inFront);
            hop->from = inFront;
            hop->to = inFront + glm::vec3(0, 1, 0);
            g->step();  // the collider follows at the next physics step
            ASSERT_EQ(&ph::ColliderTouch::pick(onPart)->gameObject(), ball);
        }
        g->tap(onPart);
        const bool petTouched = handler->consecutiveHitCount == 1 || clips->isPlaying("Tickle");
        EXPECT_EQ(petTouched, !c.ballInFront);
        EXPECT_EQ(played("punch") + played("tickling") > 0, !c.ballInFront);
        EXPECT_EQ(hop->enabled(), c.ballInFront) << "the ball hops";
    }
    // A swipe that starts on the ball where it lies, off the pet, and ends on an ear well past
    // 70 pixels away is the ball's too: the pet does not slap.
    enter("MainRoom");
    g->drag(pointOn("Ball"), g->pointOf("Bip01 L Ear 1"), 12);
    EXPECT_EQ(played("jump"), 1);
    EXPECT_FALSE(clips->isPlaying("SlapL") || clips->isPlaying("SlapR"));
    EXPECT_EQ(played("slap"), 0);
}

TEST_F(ExtraInteractionsTest, EveryRoomHasAtLeastTwoObjectsThatAnswerATapWithASoundAndASight) {
    for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"}) {
        // Every pet leaves each object a spot to tap, clear of the buttons; the cat taps them all.
        for (int32_t character : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(room) + ", pet " + std::to_string(character));
            enter(room, character);
            std::vector<std::string> paths;
            for (ExtraInteractions* o : g->world().findComponents<ExtraInteractions>())
                paths.push_back(o->gameObject().path());
            EXPECT_GE(paths.size(), 2u);
            for (const std::string& path : paths) {
                SCOPED_TRACE(path);
                const glm::vec2 p = pointOn(path);
                ASSERT_EQ(&ph::ColliderTouch::pick(p)->gameObject(), g->find(path));
                EXPECT_EQ(ph::service<ph::WidgetService>()->receiverAt(p), nullptr) << "under a button";
                if (character == 3) expectAnswers(path, p);
            }
        }
    }
}

}  // namespace
