// Touching the pet in the real room scenes, in screen pixels on the pet as drawn: head hits and the
// knock-over with stars, the tickle, the slaps and the 70-pixel swipe, waking the pet in bed, and
// the panels, tools and activities that keep touches off the pet.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "activities/ObjectMotion.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/touch/ColliderTouch.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"
#include "util/Utility.h"

using game::AnimationHandler;
using game::DetectActions;
using test::TestGame;

namespace {

constexpr uint32_t kBodyParts = 1u << 8;

// A bathroom tool as far as the pet can tell: held from its press to its release, and it clears
// the shared flag in its release callback, which comes before the pet's own frame.
class ToolStandIn : public ph::Behaviour {
public:
    void onMouseDown() override { game::ObjectMotion::bathroomObjectsDragged = true; }
    void onMouseUp() override { game::ObjectMotion::bathroomObjectsDragged = false; }
};
// Data on an object in front of the pet (a foam spot's marker): no touch callbacks.
class MarkerStandIn : public ph::Behaviour {};

class PetTouchTest : public ::testing::Test {
protected:
    // Starts the game in a room with the cat (or `character`), sound on.
    void enter(const std::string& room, int32_t character = 3) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.settings = {{"Sound", 1}, {"Character", character}};
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        handler = AnimationHandler::_instance.get();
        ASSERT_NE(handler, nullptr);
        ASSERT_TRUE(handler->myCharacter);
        pet = handler->myCharacterDetectActions.get();
        ASSERT_NE(pet, nullptr);
        clips = handler->myCharacter->getComponent<ph::ClipPlayer>();
        ASSERT_NE(clips, nullptr);
        g->step(30);  // the room settles (set-up, first clip)
    }
    void TearDown() override {
        g.reset();
        game::ObjectMotion::bathroomObjectsDragged = false;
        game::LoaderPanel::loaderActive = false;
        game::PopupPanel::popupPanelActive = false;
    }

    glm::vec2 at(const std::string& part) { return g->pointOf(part); }
    // A screen point where the pet's own ray meets the body part, even behind room objects, with
    // a margin of a few pixels all round (the pet breathes).
    glm::vec2 partAt(const std::string& part) {
        auto reaches = [&](glm::vec2 p) {
            const ph::RaycastHit hit = game::Utility::GetHit({p, 0.0f}, 100.0f, kBodyParts);
            return hit && hit.collider->gameObject().name() == part;
        };
        auto wellInside = [&](glm::vec2 p) {
            for (glm::vec2 d : {glm::vec2(0), glm::vec2(6, 0), glm::vec2(-6, 0), glm::vec2(0, 6), glm::vec2(0, -6)})
                if (!reaches(p + d)) return false;
            return true;
        };
        ph::GameObject* o = g->find(part);
        if (!o) {
            ADD_FAILURE() << "no " << part;
            return {};
        }
        auto* collider = o->getComponent<ph::Collider>();
        const glm::vec3 world = o->transform().transformPoint(collider ? collider->center : glm::vec3(0.0f));
        const glm::vec2 centre(ph::Camera::main()->worldToScreenPoint(world));
        for (float r = 0.0f; r < 60.0f; r += 3.0f)
            for (float a = 0.0f; a < 6.28f; a += 0.4f) {
                const glm::vec2 p = glm::floor(centre + r * glm::vec2(std::cos(a), std::sin(a)));
                if (wellInside(p)) return p;
            }
        ADD_FAILURE() << part << " not reached near its centre";
        return centre;
    }
    // A 1.5-unit box 6 units from the camera (in front of everything in the room) under `p`.
    template <class B>
    ph::GameObject& boxInFront(const std::string& name, glm::vec2 p) {
        ph::Camera* cam = ph::Camera::main();
        const float depth = 6.0f;
        ph::GameObject& o = g->world().createObject(name);
        o.transform().setPosition(cam->screenToWorldPoint({p.x, p.y, depth}));
        o.addComponent<ph::BoxCollider>()->size = glm::vec3(1.5f);
        o.addComponent<B>();
        g->step();  // the physics world takes the new collider in
        return o;
    }
    bool onPet(glm::vec2 p) { return static_cast<bool>(game::Utility::GetHit({p, 0.0f}, 100.0f, kBodyParts)); }
    // A point `distance` pixels from `from`, straight left, right, up or down, that misses the pet.
    glm::vec2 offPetPoint(glm::vec2 from, float distance) {
        for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
            const glm::vec2 p = from + dir * distance;
            if (!onPet(p)) return p;
        }
        ADD_FAILURE() << "no point off the pet near " << from.x << "," << from.y;
        return from;
    }
    std::string machineState() {
        handler->checkplayer();
        ph::StateMachine* machine = handler->playerAnim.get();
        return machine ? machine->currentState().name() : "";
    }
    int played(const std::string& clip) { return g->countEvents("sound", {{"clip", clip}}); }
    bool slapping() { return clips->isPlaying("SlapL") || clips->isPlaying("SlapR"); }
    ph::ParticleSystem* stars() {
        ph::GameObject* o = pet->starParticlesObject();
        return o ? o->getComponentInChildren<ph::ParticleSystem>(true) : nullptr;
    }

    std::unique_ptr<TestGame> g;
    AnimationHandler* handler = nullptr;
    DetectActions* pet = nullptr;
    ph::ClipPlayer* clips = nullptr;
};

TEST_F(PetTouchTest, ThreeHeadTapsGiveTwoQuickHitsThenTheFallWithStars) {
    enter("MainRoom");
    const std::string quick = pet->hitAnim.name();
    const float hitLength = pet->hitCompleteAnim.length();
    ASSERT_EQ(pet->hitCompleteAnim.name(), "Hit");
    ASSERT_NE(quick, "Hit");

    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        g->tap(at("Bip01 Head"));
        EXPECT_TRUE(clips->isPlaying(quick));
        EXPECT_FLOAT_EQ(clips->speed(quick), 2.5f);
        EXPECT_EQ(handler->consecutiveHitCount, i);
        EXPECT_EQ(machineState(), "ribhit");
        EXPECT_EQ(played("punch"), i);
        g->advance(pet->hitAnim.length() / 2.5f + 0.1f);  // back to idle in the quick hit's time
        EXPECT_TRUE(clips->isPlaying("Idle"));
    }
    g->tap(at("Bip01 Head"));
    EXPECT_TRUE(clips->isPlaying("Hit"));
    EXPECT_FLOAT_EQ(clips->speed("Hit"), 1.0f);
    EXPECT_EQ(machineState(), "fall");
    EXPECT_EQ(handler->consecutiveHitCount, 0);
    EXPECT_EQ(played("punch"), 3);
    EXPECT_EQ(pet->starParticlesObject(), nullptr);

    g->advance(0.25f * hitLength - 0.1f);
    EXPECT_EQ(pet->starParticlesObject(), nullptr) << "the stars came early";
    g->advance(0.15f);
    ASSERT_NE(stars(), nullptr);
    EXPECT_TRUE(stars()->isPlaying());
    EXPECT_EQ(played("headhit"), 1);
    // Over the head: seven above the feet.
    EXPECT_NEAR(pet->starParticlesObject()->transform().position().y, pet->transform().position().y + 7.0f, 1e-4f);
    g->advance(hitLength);
    EXPECT_TRUE(clips->isPlaying("Idle"));
    g->tap(at("Bip01 Spine1"));
    EXPECT_FALSE(stars()->isPlaying()) << "the next reaction stops the stars";
}

TEST_F(PetTouchTest, NoStarsWhenTheFallWasCutShortBeforeTheyCame) {
    enter("MainRoom");
    handler->consecutiveHitCount = 2;
    g->tap(at("Bip01 Head"));
    ASSERT_TRUE(clips->isPlaying("Hit"));
    // Touches wait while the pet falls, but an activity button may start another clip.
    EXPECT_TRUE(handler->suspendActions);
    handler->PlayAnim("Fart", 2.0f, 1.0f);
    g->advance(pet->hitCompleteAnim.length());
    EXPECT_EQ(pet->starParticlesObject(), nullptr);
    EXPECT_EQ(played("headhit"), 0);
}

TEST_F(PetTouchTest, ABellyTapTicklesForExactlyOnePointThreeSeconds) {
    enter("MainRoom");
    const std::string tickle = pet->tickleAnim.name();
    g->tap(at("Bip01 Spine1"));
    EXPECT_TRUE(clips->isPlaying(tickle));
    EXPECT_EQ(machineState(), "ribhit");
    EXPECT_EQ(played("tickling"), 1);
    EXPECT_EQ(handler->consecutiveHitCount, 0);
    // The tap ran two frames; the return to idle is due 1.3 s after the press.
    g->advance(1.3f - 2.0f * g->frameTime() - 0.05f);
    EXPECT_TRUE(handler->suspendActions);
    EXPECT_FALSE(clips->isPlaying("Idle"));
    g->advance(0.1f);
    EXPECT_FALSE(handler->suspendActions);
    EXPECT_TRUE(clips->isPlaying("Idle"));
}

TEST_F(PetTouchTest, ASwipeOverAnEarSlapsOnlyWhenLongerThanSeventyPixels) {
    struct Case {
        const char* ear;
        float swipe;
        const char* clip;  // "" for no slap
        bool liftedOnArrival = false;  // moved onto the ear and lifted in the same frame: the release slaps
    };
    for (const Case& c : {Case{"Bip01 L Ear 1", 70.0f, ""}, Case{"Bip01 L Ear 1", 71.0f, "SlapR"},
                          Case{"Bip01 R Ear 1", 70.0f, ""}, Case{"Bip01 R Ear 1", 71.0f, "SlapL"},
                          Case{"Bip01 L Ear 1", 70.0f, "", true}, Case{"Bip01 R Ear 1", 71.0f, "SlapL", true}}) {
        SCOPED_TRACE(std::string(c.ear) + " " + std::to_string(c.swipe) + (c.liftedOnArrival ? " lifted" : ""));
        enter("MainRoom");
        const glm::vec2 ear = at(c.ear);
        const glm::vec2 start = offPetPoint(ear, c.swipe);
        g->press(start);  // misses the pet: the swipe starts here
        g->step();
        g->move(ear);
        if (!c.liftedOnArrival) g->step(3);
        g->release();
        g->step();
        if (*c.clip) {
            EXPECT_TRUE(clips->isPlaying(c.clip));
            EXPECT_FLOAT_EQ(clips->speed(c.clip), 5.5f);
            EXPECT_EQ(machineState(), "hit");
            EXPECT_GE(played("slap"), 1);
        } else {
            EXPECT_FALSE(slapping());
            EXPECT_EQ(played("slap"), 0);
        }
    }
}

TEST_F(PetTouchTest, EyesSlapWhileDraggingButNotOnTheRelease) {
    enter("MainRoom");
    const glm::vec2 eye = at("Eye Left");
    const glm::vec2 start = offPetPoint(eye, 150.0f);
    // Moved onto the eye and lifted there in the same frame: only the release sees the eye.
    g->press(start);
    g->step();
    g->move(eye);
    g->release();
    g->step(2);
    EXPECT_FALSE(slapping());
    EXPECT_EQ(played("slap"), 0);
    // The same swipe held over the eye for a frame slaps.
    g->press(start);
    g->step();
    g->move(eye);
    g->step();
    EXPECT_TRUE(clips->isPlaying("SlapR"));
    g->release();
    g->step();
}

TEST_F(PetTouchTest, APressOnThePetMeasuresTheSwipeFromThePreviousSwipeStart) {
    enter("MainRoom");
    const glm::vec2 ear = at("Bip01 R Ear 1");
    // The pet is new: the swipe start is the screen's corner, far from the ear, so a press right
    // on the ear that stays there slaps.
    ASSERT_GT(glm::length(ear), 70.0f);
    g->press(ear);
    g->step(3);
    EXPECT_TRUE(clips->isPlaying("SlapL"));
    g->release();
    g->step();
    g->advance(1.0f);
    ASSERT_FALSE(slapping());
    // A tap off the pet next to the ear moves the swipe start there: now the same press does not.
    g->tap(offPetPoint(ear, 40.0f));
    const int slaps = played("slap");
    g->press(ear);
    g->step(3);
    g->release();
    g->step();
    EXPECT_FALSE(slapping());
    EXPECT_EQ(played("slap"), slaps);
}

TEST_F(PetTouchTest, EachFrameHeldOnAnEarAfterASlapSlapsAgain) {
    enter("MainRoom");
    const glm::vec2 ear = at("Bip01 L Ear 1");
    g->press(ear);
    g->step(4);
    g->release();
    g->step();
    // The slap sets the swipe start to the corner, which is more than 70 pixels away again.
    EXPECT_GE(played("slap"), 3);
}

TEST_F(PetTouchTest, InTheBedroomAHeadTapWakesTheSleepingPetWhichSleepsAgainThreeSecondsLater) {
    enter("BedRoom");
    ASSERT_TRUE(clips->isPlaying("Sleep"));
    ASSERT_TRUE(handler->suspendActions);
    const glm::vec3 asleepAt = pet->transform().position();
    const glm::quat asleepTurned = pet->transform().rotation();
    g->tap(at("Bip01 Head"));
    EXPECT_TRUE(clips->isPlaying("Idle"));
    EXPECT_NEAR(glm::distance(pet->transform().position(), pet->myPosAwakeInBed), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(pet->transform().rotation(), ph::Transform::fromEuler(pet->myRotAwakeInBed))),
                1.0f, 1e-5f)
        << "it stands up straight";
    ASSERT_LT(std::abs(glm::dot(asleepTurned, ph::Transform::fromEuler(pet->myRotAwakeInBed))), 0.99f);
    EXPECT_FALSE(handler->sleepParticles->gameObject().activeSelf());
    EXPECT_EQ(handler->consecutiveHitCount, 0) << "bedroom head taps are not hits";
    EXPECT_EQ(played("punch"), 0);

    // Awake, the pet ignores head taps.
    g->advance(1.0f);
    g->tap(at("Bip01 Head"));
    EXPECT_TRUE(clips->isPlaying("Idle"));
    EXPECT_EQ(handler->consecutiveHitCount, 0);

    g->advance(2.1f);
    EXPECT_TRUE(clips->isPlaying("Sleep"));
    // Lying down again as it slept before.
    EXPECT_NEAR(glm::distance(pet->transform().position(), asleepAt), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(pet->transform().rotation(), asleepTurned)), 1.0f, 1e-5f);
    EXPECT_TRUE(handler->sleepParticles->gameObject().activeSelf());
    EXPECT_TRUE(handler->sleepParticles->isPlaying());
    EXPECT_GE(played("snoring"), 1);
}

TEST_F(PetTouchTest, TheDogWakesIntoItsOwnIdleClip) {
    enter("BedRoom", 0);
    g->tap(at("Bip01 Head"));
    EXPECT_TRUE(clips->isPlaying("Idle2"));
}

TEST_F(PetTouchTest, InTheBedroomABellyTapTicklesTheSleepingPetButSwipesDoNotSlap) {
    enter("BedRoom");
    ASSERT_TRUE(handler->suspendActions);
    const glm::vec2 ear = at("Bip01 L Ear 1");
    g->press(ear);
    g->step(3);
    g->release();
    g->step();
    EXPECT_FALSE(slapping()) << "slaps wait for the suspension to end";
    g->tap(at("Bip01 Spine1"));
    EXPECT_TRUE(clips->isPlaying(pet->tickleAnim.name()));
}

TEST_F(PetTouchTest, NoTouchReachesThePetWhileAToolPanelFoamOrActivityIsInTheWay) {
    struct Case {
        const char* what;
        std::function<void(AnimationHandler&, bool)> set;
    };
    const Case cases[] = {
        {"a bathroom tool dragged", [](AnimationHandler&, bool on) { game::ObjectMotion::bathroomObjectsDragged = on; }},
        {"foam on the pet", [](AnimationHandler& h, bool on) { h.isSoapOnBody = on; }},
        {"the coins panel", [](AnimationHandler& h, bool on) { h.coinsPanelActive = on; }},
        {"the loading panel", [](AnimationHandler&, bool on) { game::LoaderPanel::loaderActive = on; }},
        {"a popup", [](AnimationHandler&, bool on) { game::PopupPanel::popupPanelActive = on; }},
        // Outside the bedroom: a head tap during a quick hit does not count towards the fall.
        {"an activity playing", [](AnimationHandler& h, bool on) { h.suspendActions = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("MainRoom");
        c.set(*handler, true);
        g->tap(at("Bip01 Head"));
        g->tap(at("Bip01 Spine1"));
        g->press(at("Bip01 L Ear 1"));
        g->step(3);
        g->release();
        g->step();
        EXPECT_EQ(handler->consecutiveHitCount, 0);
        EXPECT_TRUE(clips->isPlaying("Idle"));
        EXPECT_EQ(played("punch") + played("tickling") + played("slap"), 0);
        // Lifted, the same touches reach the pet again.
        c.set(*handler, false);
        g->tap(at("Bip01 Head"));
        EXPECT_EQ(handler->consecutiveHitCount, 1);
    }
}

TEST_F(PetTouchTest, AToolReleasedOverAnEarDoesNotSlapAnyPet) {
    for (int32_t character : {0, 1, 2, 3}) {
        SCOPED_TRACE(character);
        enter("BathRoom", character);
        const glm::vec2 grab = partAt("Bip01 R Ear 1") + glm::vec2(0.0f, 150.0f);  // above the head
        ASSERT_FALSE(onPet(grab));
        ph::Component* under = ph::ColliderTouch::pick(grab);
        ASSERT_TRUE(!under || !ph::ColliderTouch::answersTouch(under->gameObject())) << "a room tool is there";
        ph::GameObject& tool = boxInFront<ToolStandIn>("Tool", grab);
        ASSERT_EQ(ph::ColliderTouch::pick(grab), tool.getComponent<ph::Collider>());
        g->press(grab);
        g->step();
        g->move(partAt("Bip01 R Ear 1"));
        g->step(3);
        g->move(partAt("Bip01 R Ear 1"));  // the pet breathes: still on the ear at the release
        g->release();
        g->step();
        EXPECT_FALSE(slapping());
        EXPECT_EQ(played("slap"), 0);
        EXPECT_FALSE(game::ObjectMotion::bathroomObjectsDragged);
        // The pet's own swipe over the same ear still slaps.
        tool.setActive(false);
        g->press(grab);
        g->step();
        g->move(partAt("Bip01 R Ear 1"));
        g->step();
        EXPECT_TRUE(slapping());
        g->release();
        g->step();
    }
}

TEST_F(PetTouchTest, HeadAndBellyTapsGoThroughCollidersWithoutTouchCallbacks) {
    enter("BathRoom", 0);
    const glm::vec2 head = at("Bip01 Head"), belly = at("Bip01 Spine1");
    ph::GameObject& spot = boxInFront<MarkerStandIn>("paste", head);
    boxInFront<MarkerStandIn>("paste", belly);
    ASSERT_EQ(ph::ColliderTouch::pick(head), spot.getComponent<ph::Collider>()) << "the spot lies in front";
    g->tap(head);
    EXPECT_EQ(handler->consecutiveHitCount, 1);
    g->advance(1.0f);
    g->tap(belly);
    EXPECT_TRUE(clips->isPlaying(pet->tickleAnim.name()));
}

TEST_F(PetTouchTest, WithSoundOffThePetReactsInSilence) {
    enter("MainRoom");
    g->engine().settings().setInt("Sound", 0);
    g->tap(at("Bip01 Head"));
    g->advance(1.0f);
    g->tap(at("Bip01 Spine1"));
    EXPECT_TRUE(clips->isPlaying(pet->tickleAnim.name()));
    EXPECT_EQ(handler->consecutiveHitCount, 1);
    EXPECT_EQ(played("punch") + played("tickling"), 0);
}

}  // namespace
