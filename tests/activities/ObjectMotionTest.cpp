// The bathroom tools on the real "BathRoom" scene, driven by drags in screen pixels: soaping the
// pet with the sponge, washing it with the shower and the reward, the door and the toilet, the
// glide back, the tools that must not move, and touches that go to the tool and not to the pet.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "activities/AnimationHandler.h"
#include "activities/CharacterSoap.h"
#include "activities/DetectActions.h"
#include "activities/ObjectMotion.h"
#include "activities/PaintBrush.h"
#include "activities/Paste.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/touch/ColliderTouch.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"
#include "util/Utility.h"

using game::AnimationHandler;
using game::CharacterSoap;
using game::ObjectMotion;
using test::TestGame;

namespace {

// Plays the bathroom with simulated presses, moves and releases, and checks the tools through what
// they leave behind: foam sprites and their colliders, the handler's isSoapOnBody and isInLoo, the
// playing clip, bubbles and sparkles. Foam is the state that ties the tests together: sponge and
// soap show spots, the shower hides them, and both the shower's reward and the door's toilet
// depend on whether some are left. A test first calls enter(), then grabs a tool by pressing on
// it, moves the finger with steps in between so that physics can follow, and lets go.
constexpr uint32_t kBodyParts = 1u << 8;

// There is no SetUp: each test calls enter() itself, and some do so once per case. Every enter()
// destroys the previous game, so pointers to objects, spots or tools taken before it must not be
// used afterwards.
class ObjectMotionTest : public ::testing::Test {
protected:
    void enter(int32_t character = 3, const std::string& room = "BathRoom") {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.settings = {{"Sound", 1}, {"Character", character}};
        // The old game has to go first. With the assignment alone, make_unique would build the
        // second game while the first was still alive.
        g.reset();
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
        handler = AnimationHandler::_instance.get();
        ASSERT_NE(handler, nullptr);
        clips = handler->myCharacter->getComponent<ph::ClipPlayer>();
        g->step(30);
    }
    void TearDown() override {
        g.reset();
        // These flags are static and outlive the game, so a test that ends in mid-drag would pass
        // them on to the next one. They are cleared after the game is gone, when its teardown can
        // no longer change them.
        ObjectMotion::bathroomObjectsDragged = false;
        game::LoaderPanel::loaderActive = false;
        game::PopupPanel::popupPanelActive = false;
    }

    static glm::vec2 screenOf(glm::vec3 world) { return glm::vec2(ph::Camera::main()->worldToScreenPoint(world)); }
    glm::vec3 where(const std::string& name) { return g->find(name)->transform().position(); }
    ObjectMotion* tool(const std::string& name) { return g->component<ObjectMotion>(name); }
    // The finger's pixel that puts a tool's world x at `x` (at the tool's own depth).
    glm::vec2 fingerForX(const std::string& name, float x) {
        // Height and depth are the tool's own at the moment of the call, so a pixel worked out
        // before a drag belongs to the place where the tool stood then.
        glm::vec3 p = where(name);
        p.x = x;
        return screenOf(p);
    }
    // The current pet's foam spots ("paste" sprites), in the list's order.
    std::vector<ph::SpriteRenderer*> spots() {
        std::vector<ph::SpriteRenderer*> out;
        // The list is never emptied, so it can hold handles to destroyed spots, which come back
        // null, and spots that belong to another pet. Both are left out here.
        for (auto& h : CharacterSoap::_instance->mySoap)
            if (ph::SpriteRenderer* s = h.get(); s && s->gameObject().isDescendantOf(*handler->myCharacter))
                out.push_back(s);
        return out;
    }
    int shown() {
        int n = 0;
        for (auto* s : spots()) n += s->enabled() ? 1 : 0;
        return n;
    }
    // Foam put on by hand, as a soaping tool does it.
    static void soap(ph::SpriteRenderer& spot) {
        // Both halves matter: a shown spot has its collider off until the shower has washed it.
        // The handler's isSoapOnBody is not touched, so tests that need it set it themselves.
        spot.setEnabled(true);
        spot.gameObject().getComponent<ph::BoxCollider>()->setEnabled(false);
    }
    ph::ParticleSystem* bubbles(const std::string& toolName) {
        return g->find(toolName + "/Bubbles")->getComponent<ph::ParticleSystem>();
    }
    // Rubs the sponge over the pet's head and belly.
    void rubThePet(const std::string& with = "sponge") {
        // The path has to begin on the tool, because the press at its first point is what grabs
        // it.
        std::vector<glm::vec2> path{g->pointOf(with)};
        for (auto* s : spots()) path.push_back(screenOf(s->transform().position()));
        g->dragPath(path, 4);
    }
    // A pixel on the door's upper part, clear of the side buttons in front of its middle.
    glm::vec2 doorGrab() { return screenOf(where("door") + glm::vec3(-1.2f, 2.6f, 0.0f)); }
    glm::vec2 grabOf(const std::string& name) { return name == "door" ? doorGrab() : g->pointOf(name); }
    int sparkles() {
        int n = 0;
        // Matches root objects whose name starts with "Sparkles", so a suffix added to the name
        // does no harm. One already marked for destruction may still be listed and is not counted.
        for (auto& root : g->world().roots())
            if (root->name().rfind("Sparkles", 0) == 0 && root->activeSelf() && !root->destroyMarked())
                ++n;
        return n;
    }

    std::unique_ptr<TestGame> g;
    AnimationHandler* handler = nullptr;
    ph::ClipPlayer* clips = nullptr;
};

// ---- The room

TEST_F(ObjectMotionTest, EveryToolIsBigEnoughForAChildsFinger) {
    enter();
    for (const char* name : {"sponge", "soap", "bucket", "shower-pipe", "door", "toothbrush"}) {
        SCOPED_TRACE(name);
        ph::GameObject* o = g->find(name);
        auto* box = o->getComponent<ph::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The collider's face towards the camera, as drawn on the 540 x 960 screen.
        const glm::vec3 half = box->size * 0.5f;
        const glm::vec3 front = box->center - glm::vec3(0.0f, 0.0f, half.z);
        // Measures a whole side on screen from two opposite points. With a box 2 wide, half.x is 1
        // and the points lie 2 apart in local units, before transformPoint applies the object's
        // scale.
        auto across = [&](glm::vec3 axis) {
            return glm::distance(screenOf(o->transform().transformPoint(front - axis)),
                                 screenOf(o->transform().transformPoint(front + axis)));
        };
        EXPECT_GE(across({half.x, 0.0f, 0.0f}), 80.0f) << "wide";
        EXPECT_GE(across({0.0f, half.y, 0.0f}), 80.0f) << "tall";
        EXPECT_TRUE(g->pointOf(name).x >= 0.0f) << "it can be reached on screen";
    }
}

// ---- Soap

TEST_F(ObjectMotionTest, EveryPetComesWithHiddenFoamSpotsThatNoTouchTakes) {
    for (int32_t character : {0, 1, 2, 3}) {
        SCOPED_TRACE(character);
        enter(character);
        ASSERT_EQ(spots().size(), 6u);
        EXPECT_EQ(shown(), 0);
        for (auto* s : spots()) {
            // Layer 8 is the one kBodyParts selects (1u << 8), so a spot on it would be hit by the
            // pet's own touch ray in place of the body part behind it.
            EXPECT_NE(s->gameObject().layer(), 8) << "a spot would hide the head or the belly";
            ASSERT_NE(s->gameObject().getComponent<game::Paste>(), nullptr);
            EXPECT_EQ(s->gameObject().getComponent<game::Paste>()->myCollider.get(),
                      s->gameObject().getComponent<ph::BoxCollider>());
            EXPECT_FALSE(s->gameObject().getComponent<ph::BoxCollider>()->hasTouchCallbacks());
        }
    }
}

TEST_F(ObjectMotionTest, TheFoamObjectsRemoveThemselvesOutsideTheBathroom) {
    enter(3, "MainRoom");
    EXPECT_EQ(g->find("Head Foam"), nullptr);
    EXPECT_EQ(g->find("Body Foam"), nullptr);
    // A pet has no sprites of its own, so a count of zero shows that nothing of the foam stayed
    // behind under another name.
    EXPECT_EQ(handler->myCharacter->getComponentsInChildren<ph::SpriteRenderer>(true).size(), 0u);
}

TEST_F(ObjectMotionTest, TheSpongeSoapsTheSpotsItIsRubbedOverAndOnlyTheFirstStartsTheBubbles) {
    enter();
    ph::SpriteRenderer* first = spots().front();
    g->press(g->pointOf("sponge"));
    g->step();
    g->move(screenOf(first->transform().position()));
    // The contact needs a few frames: the sponge moves to the finger first, and its collider
    // follows with physics.
    g->step(4);
    ASSERT_TRUE(first->enabled());
    EXPECT_FALSE(first->gameObject().getComponent<ph::BoxCollider>()->enabled()) << "shown spots wait for the shower";
    EXPECT_TRUE(handler->isSoapOnBody);
    ASSERT_TRUE(bubbles("sponge")->isPlaying());
    // Stopped by hand so that a restart would show. If a later spot started the bubbles again, the
    // check after the release would find them playing.
    bubbles("sponge")->stop();
    // More spots on a soapy pet: no new bubbles.
    for (auto* s : spots()) {
        g->move(screenOf(s->transform().position()));
        g->step(4);
    }
    g->release();
    g->step();
    // A lower bound out of six: the finger visits every spot, but the test does not rely on each
    // of them getting a contact.
    EXPECT_GE(shown(), 4);
    EXPECT_FALSE(bubbles("sponge")->isPlaying());
    EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged);
    g->advance(1.0f);
    EXPECT_LT(glm::distance(where("sponge"), tool("sponge")->myOriginalPos), 0.11f) << "the sponge glides back";
}

TEST_F(ObjectMotionTest, AToolNotBeingTouchedSoapsNothingEvenLyingOnThePet) {
    enter();
    ph::GameObject* sponge = g->find("sponge");
    for (auto* s : spots()) {
        glm::vec3 p = s->transform().position();
        // The sponge takes the spot's x and y and keeps its own depth. No press is sent at all,
        // and that is what must keep the foam away.
        p.z = sponge->transform().position().z;
        sponge->transform().setPosition(p);
        g->step(3);
    }
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(handler->isSoapOnBody);
    EXPECT_FALSE(bubbles("sponge")->isPlaying());
}

TEST_F(ObjectMotionTest, AShownSpotIsNotSoapedAgain) {
    enter();
    ph::SpriteRenderer* spot = spots().front();
    soap(*spot);
    g->step();
    // Even a contact reported for it (its collider is off, so none comes) changes nothing.
    auto* brush = g->component<game::PaintBrush>("sponge");
    // The brush must count as held, since a tool that is not touched soaps nothing. Without this
    // call the contact below would be ignored for that reason and the test would prove nothing
    // about shown spots.
    brush->onMouseDown();
    ph::Collision c;
    c.collider = spot->gameObject().getComponent<ph::BoxCollider>();
    c.gameObject = &spot->gameObject();
    c.contacts.push_back({spot->transform().position(), {0, 0, 1}, 0.0f, nullptr, c.collider});
    brush->onCollisionEnter(c);
    EXPECT_FALSE(handler->isSoapOnBody);
    EXPECT_FALSE(bubbles("sponge")->isPlaying());
    // A hidden one is.
    ph::SpriteRenderer* other = spots().back();
    c.collider = other->gameObject().getComponent<ph::BoxCollider>();
    c.gameObject = &other->gameObject();
    c.contacts = {{other->transform().position(), {0, 0, 1}, 0.0f, nullptr, c.collider}};
    // The counterpart goes through onCollisionStay, so it also shows that a lasting contact soaps
    // and not just a new one.
    brush->onCollisionStay(c);
    EXPECT_TRUE(other->enabled());
    EXPECT_TRUE(handler->isSoapOnBody);
    brush->onMouseUp();
}

// ---- The shower

TEST_F(ObjectMotionTest, TheShowerStaysInTheUpperPartOfTheScreen) {
    enter();
    g->press(g->pointOf("shower-pipe"));
    g->step();
    g->move({270.0f, 100.0f});
    g->step(2);
    // The finger is at y 100, but the shower is held at 0.7 of the 960 pixel height, which is 672.
    // Its x still follows the finger.
    EXPECT_NEAR(screenOf(where("shower-pipe")).y, 0.7f * 960.0f, 1.0f);
    EXPECT_NEAR(screenOf(where("shower-pipe")).x, 270.0f, 1.0f);
    EXPECT_EQ(g->find("shower-glow"), nullptr) << "the overlays go at the first grab";
    EXPECT_EQ(g->find("shower-hose"), nullptr);
    g->release();
    g->step();
}

TEST_F(ObjectMotionTest, TheShowerWashesASpotOnTheThirdPassOnlyBetweenXZeroAndThreeAndAHalf) {
    struct Case {
        float spotX;
        bool washes;
    };
    // The cases lie just outside and just inside each limit: -0.2 and 0.3 around 0, 3.2 and 3.7
    // around 3.5.
    for (const Case& c : {Case{-0.2f, false}, Case{0.3f, true}, Case{3.2f, true}, Case{3.7f, false}}) {
        SCOPED_TRACE(c.spotX);
        enter();
        ph::SpriteRenderer* spot = spots().back();
        // Moves the pet so that this spot is at the case's x.
        glm::vec3 pet = handler->myCharacter->transform().position();
        // The spot moves along with the pet, so the pet is shifted by what the spot lacks: a spot
        // at 0.9 wanted at 3.2 moves the pet by 2.3.
        pet.x += c.spotX - spot->transform().position().x;
        handler->myCharacter->transform().setPosition(pet);
        soap(*spot);
        g->step();
        // Read again after the step, because the spot hangs on an animated pet and may not be
        // exactly at the case's x.
        const float x = spot->transform().position().x;
        g->press(g->pointOf("shower-pipe"));
        g->step();
        g->move(fingerForX("shower-pipe", x));
        g->step(2);  // two passes
        EXPECT_NEAR(where("shower-pipe").x, x, 0.05f);
        EXPECT_TRUE(spot->enabled());
        g->step();  // the third
        EXPECT_EQ(!spot->enabled(), c.washes);
        if (c.washes) {
            EXPECT_TRUE(spot->gameObject().getComponent<ph::BoxCollider>()->enabled()) << "ready to be soaped again";
            // The count starts over after a wash, so the next spot needs three passes of its own.
            EXPECT_EQ(tool("shower-pipe")->washCount(), 0);
        }
        // Six more passes, twice what a wash takes, show that a spot outside the limits is not
        // merely washed later.
        g->step(6);
        EXPECT_EQ(!spot->enabled(), c.washes);
        g->release();
        g->step();
    }
}

TEST_F(ObjectMotionTest, ReleasingTheShowerRewardsOnlyACleanPet) {
    struct Case {
        const char* what;
        int32_t character;
        bool foamLeft;
    };
    for (const Case& c : {Case{"foam left, cat", 3, true}, Case{"never soaped, cat", 3, false},
                          Case{"never soaped, dog", 0, false}}) {
        SCOPED_TRACE(c.what);
        enter(c.character);
        if (c.foamLeft) {
            soap(*spots().front());
            // soap() shows the sprite but leaves this flag alone. It has to be true here for the
            // check after the drag to tell whether the release cleared it.
            handler->isSoapOnBody = true;
        }
        // Held far from the pet: it washes nothing on the way.
        g->drag(g->pointOf("shower-pipe"), fingerForX("shower-pipe", -3.0f), 4);
        EXPECT_EQ(sparkles(), c.foamLeft ? 0 : 1);
        EXPECT_EQ(handler->isSoapOnBody, c.foamLeft);
        // The sparkles come for every clean pet, even one that was never soaped, while the towel
        // is expected for character 3 alone. The dog case keeps the two apart.
        const bool towel = c.character == 3 && !c.foamLeft;
        EXPECT_EQ(clips->isPlaying("Towel"), towel);
        EXPECT_EQ(handler->myCharacterDetectActions->myTowel->activeSelf(), towel);
        g->advance(1.1f);
        EXPECT_EQ(sparkles(), 0) << "the sparkles last a second";
        EXPECT_LT(glm::distance(where("shower-pipe"), tool("shower-pipe")->myOriginalPos), 0.11f);
    }
}

TEST_F(ObjectMotionTest, ABathEndToEndSoapWashAndReward) {
    enter();
    rubThePet();
    ASSERT_GE(shown(), 4);
    // The shower swept to and fro over the pet until no foam is left.
    std::vector<glm::vec2> sweep{g->pointOf("shower-pipe")};
    // Both ends lie inside the range where the shower washes, 0 to 3.5. All the pixels are worked
    // out before the grab, from the shower's resting place.
    for (int i = 0; i < 4; ++i)
        for (float x : {0.3f, 3.2f}) sweep.push_back(fingerForX("shower-pipe", x));
    g->press(sweep.front());
    g->step();
    // Forty frames for the 2.9 units between the ends move the shower by about 0.07 a frame, slow
    // enough to stay near a spot for the three passes it needs.
    for (size_t i = 1; i < sweep.size(); ++i)
        for (int f = 1; f <= 40; ++f) {
            g->move(sweep[i - 1] + (sweep[i] - sweep[i - 1]) * (static_cast<float>(f) / 40.0f));
            g->step();
        }
    EXPECT_EQ(shown(), 0);
    g->release();
    g->step();
    EXPECT_EQ(sparkles(), 1);
    EXPECT_FALSE(handler->isSoapOnBody);
    EXPECT_FALSE(bubbles("sponge")->isPlaying()) << "the clean pet's sponge stops bubbling";
    EXPECT_TRUE(clips->isPlaying("Towel"));
}

TEST_F(ObjectMotionTest, LeavingTheRoomWithAToolInHandLetsThePetBeTouchedAgain) {
    enter();
    g->press(g->pointOf("sponge"));
    g->step(2);
    ASSERT_TRUE(ObjectMotion::bathroomObjectsDragged);
    // The finger is still down when the room goes, so the sponge gets no release that could clear
    // the static flag. The change of room has to do it.
    g->engine().scenes().loadScene("MainRoom");
    g->step(3);
    ASSERT_EQ(g->engine().scenes().activeSceneName(), "MainRoom");
    EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged) << "the pet of the next room would ignore every touch";
    g->release();
    g->step();
}

TEST_F(ObjectMotionTest, SpotsOfAPetThatIsGoneAreSkippedByTheShower) {
    enter();
    for (auto* s : spots()) soap(*s);
    handler->isSoapOnBody = true;
    // The pet goes with its foam on (as when the carousel replaces it): its spots stay listed.
    const size_t listed = CharacterSoap::_instance->mySoap.size();
    g->world().destroy(*handler->myCharacter);
    g->step();
    ASSERT_EQ(CharacterSoap::_instance->mySoap.size(), listed);
    // The sweep stays inside the washing range, so the shower looks for foam while the list holds
    // nothing but destroyed spots of this pet. The release then has to find the pet clean.
    g->dragPath({g->pointOf("shower-pipe"), fingerForX("shower-pipe", 0.5f), fingerForX("shower-pipe", 3.0f)}, 20);
    EXPECT_EQ(g->errorCount(), 0u);
    EXPECT_EQ(sparkles(), 1) << "no foam is left to see";
    EXPECT_FALSE(handler->isSoapOnBody);
}

// ---- The door

TEST_F(ObjectMotionTest, TheDoorPastItsClosedEndStartsTheToiletOnlyWithoutFoam) {
    for (bool foam : {true, false}) {
        SCOPED_TRACE(foam ? "foam on" : "clean");
        enter();
        ObjectMotion* door = tool("door");
        if (foam) {
            soap(*spots().front());
            handler->isSoapOnBody = true;
        }
        g->press(doorGrab());
        g->step();
        // The toilet does not wait for the door to shut: with a clean pet, a finger 1.5 units
        // short of minX already starts it.
        g->move(fingerForX("door", door->minX + 1.5f));
        g->step(3);
        EXPECT_EQ(handler->isInLoo, !foam);
        // The finger has come down from the grab point, 2.6 above the door's origin, to the height
        // of that origin. The door must take no part of that move.
        EXPECT_NEAR(where("door").y, door->myOriginalPos.y, 1e-4f) << "on its rail";
        g->move(fingerForX("door", door->minX - 3.0f));
        g->step(3);
        // The finger asks for 3 units beyond minX, and the door stops at minX exactly.
        EXPECT_NEAR(where("door").x, door->minX, 1e-4f) << "never past its closed end";
        g->release();
        g->step();
        g->advance(1.0f);
        if (foam) {
            EXPECT_LT(glm::distance(where("door"), door->myOriginalPos), 0.11f) << "it glides back open";
        } else {
            EXPECT_NEAR(where("door").x, door->minX, 1e-4f) << "it stays shut while the pet is on the toilet";
            EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged);
            EXPECT_TRUE(clips->isPlaying("Loo"));
            // Ten seconds outlast the toilet. Afterwards the door is back at x 4.72, the open
            // place the next test also expects.
            g->advance(10.0f);
            EXPECT_FALSE(handler->isInLoo);
            EXPECT_NEAR(where("door").x, 4.72f, 1e-4f);
        }
    }
}

TEST_F(ObjectMotionTest, TheRaisedDoorOfTheTallerPetsGlidesBackToItsRaisedPlace) {
    for (int32_t character : {0, 3}) {
        SCOPED_TRACE(character);
        enter(character);
        ObjectMotion* door = tool("door");
        const float y = character == 3 ? 1.2f : 1.68f;
        EXPECT_NEAR(door->myOriginalPos.y, y, 1e-4f);
        g->drag(doorGrab(), fingerForX("door", 3.5f), 4);
        g->advance(1.0f);
        // The tolerance is fine enough to tell the two heights apart: a raised door that went back
        // to 1.2 instead of 1.68 would be 0.48 away.
        EXPECT_LT(glm::distance(where("door"), glm::vec3(4.72f, y, -1.4f)), 0.11f);
    }
}

TEST_F(ObjectMotionTest, TheFirstGrabTakesAToolsOwnTweensAway) {
    enter();
    ph::GameObject* sponge = g->find("sponge");
    sponge->addComponent<ph::TweenPosition>();
    sponge->addComponent<ph::TweenScale>();
    g->step();
    g->drag(g->pointOf("sponge"), g->pointOf("sponge") + glm::vec2(0.0f, 40.0f), 2);
    EXPECT_EQ(sponge->getComponent<ph::TweenPosition>(), nullptr) << "it would pull the sponge away from the finger";
    EXPECT_EQ(sponge->getComponent<ph::TweenScale>(), nullptr);
    g->advance(1.0f);
    // Later grabs find nothing more to take: a tween added now stays.
    sponge->addComponent<ph::TweenScale>();
    g->drag(g->pointOf("sponge"), g->pointOf("sponge") + glm::vec2(0.0f, 40.0f), 2);
    EXPECT_NE(sponge->getComponent<ph::TweenScale>(), nullptr);
}

// ---- Which tools move

TEST_F(ObjectMotionTest, TheToothbrushStaysWhereLetGoWhileTheOthersGlideBack) {
    struct Case {
        const char* name;
        bool staysPut;
    };
    // One game serves all six tools, so each has to be home or at rest before the next is grabbed.
    // The second that passes at the end of each turn sees to that.
    enter();
    for (const Case& c : {Case{"toothbrush", true}, Case{"sponge", false}, Case{"soap", false},
                          Case{"bucket", false}, Case{"shower-pipe", false}, Case{"door", false}}) {
        SCOPED_TRACE(c.name);
        const glm::vec3 home = tool(c.name)->myOriginalPos;
        g->drag(grabOf(c.name), grabOf(c.name) + glm::vec2(-60.0f, 0.0f), 4);
        const glm::vec3 letGo = where(c.name);
        // Without this the toothbrush case would pass for a brush that never moved at all.
        ASSERT_GT(glm::distance(letGo, home), 0.3f) << "it was dragged";
        g->advance(1.0f);
        if (c.staysPut) EXPECT_LT(glm::distance(where(c.name), letGo), 1e-4f);
        else EXPECT_LT(glm::distance(where(c.name), home), 0.11f);
    }
    // The door was dragged too, with a clean pet. Had 60 pixels been enough to start the toilet,
    // its glide back would not have been tested.
    EXPECT_FALSE(handler->isInLoo);
}

TEST_F(ObjectMotionTest, NoToolMovesWhileThePetBrushesOrIsOnTheToilet) {
    for (const char* state : {"brushing", "on the toilet"}) {
        SCOPED_TRACE(state);
        // A new game for each state, so that brushing is not still going on when the toilet
        // starts.
        enter();
        if (std::string(state) == "brushing") handler->Brush();
        else handler->Loo();
        g->step();
        for (const char* name : {"toothbrush", "sponge", "soap", "bucket", "shower-pipe", "door"}) {
            SCOPED_TRACE(name);
            ph::GameObject* o = g->find(name);
            if (!o || !o->activeInHierarchy()) continue;  // the toilet hides some tools
            const glm::vec3 before = where(name);
            g->drag(grabOf(name), grabOf(name) + glm::vec2(-80.0f, 30.0f), 4);
            EXPECT_LT(glm::distance(where(name), before), 1e-4f);
            // A refused grab must leave the flag alone as well, since the pet ignores touches
            // while it is set.
            EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged);
        }
    }
}

TEST_F(ObjectMotionTest, TheBrushThePetHoldsNeverMoves) {
    enter();
    handler->Brush();
    g->step();
    ph::GameObject* brush = g->find("brush");
    ASSERT_TRUE(brush && brush->activeInHierarchy());
    const glm::vec3 before = brush->transform().position();
    // Even with brushing over, pressed by a script straight on its callbacks.
    handler->Brush();
    // Switched on by hand so that the press can reach it. The refusal then rests on the brush
    // itself, as movable() confirms, and not on the brushing.
    brush->setActive(true);
    g->step();
    g->drag(g->pointOf("brush"), g->pointOf("brush") + glm::vec2(50.0f, 50.0f), 4);
    EXPECT_LT(glm::distance(brush->transform().position(), before), 1e-4f);
    EXPECT_FALSE(tool("brush")->movable());
}

// ---- Touches that are the tool's

TEST_F(ObjectMotionTest, AToolLetGoOverAnEarDoesNotSlap) {
    for (int32_t character : {0, 1, 2}) {
        SCOPED_TRACE(character);
        enter(character);
        for (const char* name : {"shower-pipe", "sponge"}) {
            SCOPED_TRACE(name);
            ph::GameObject* ear = g->find("Bip01 R Ear 1");
            const glm::vec2 earAt = screenOf(ear->transform().transformPoint(ear->getComponent<ph::Collider>()->center));
            // Makes sure that the pixel really reaches a body part. Otherwise the missing slap
            // would prove nothing.
            ASSERT_TRUE(game::Utility::GetHit({earAt, 0.0f}, 100.0f, kBodyParts));
            g->press(g->pointOf(name));
            g->step();
            g->move(earAt);
            g->step(3);
            g->move(earAt);
            // Seen from the pet, this ends a long swipe on its ear, so the pet has to know that
            // the touch began on a tool.
            g->release();
            g->step();
            EXPECT_FALSE(clips->isPlaying("SlapL") || clips->isPlaying("SlapR"));
            EXPECT_EQ(g->countEvents("sound", {{"clip", "slap"}}), 0);
            // Gives the tool time to glide home, so that it does not lie over the ear or the next
            // tool in the following turn.
            g->advance(1.0f);
        }
    }
}

TEST_F(ObjectMotionTest, AHeadTapThroughTheHiddenFoamSpotsReachesThePet) {
    enter(0);
    ph::SpriteRenderer* top = nullptr;  // the first spot of the head: on top of it
    for (auto* s : spots())
        if (!top && s->gameObject().parent()->parent()->name() == "Bip01 Head") top = s;
    ASSERT_NE(top, nullptr);
    const glm::vec2 p = screenOf(top->transform().position() + glm::vec3(0.0f, -0.2f, 0.0f));
    ASSERT_EQ(ph::ColliderTouch::pick(p), top->gameObject().getComponent<ph::Collider>()) << "the spot lies in front";
    // pick() stops at the nearest collider, here the hidden spot, while the ray limited to
    // kBodyParts passes through it to the head. The tap has to be decided by the second.
    ASSERT_EQ(game::Utility::GetHit({p, 0.0f}, 100.0f, kBodyParts).collider->gameObject().name(), "Bip01 Head");
    g->tap(p);
    EXPECT_EQ(handler->consecutiveHitCount, 1);
}

TEST_F(ObjectMotionTest, PickingAnotherPetStopsTheSoapingToolsBubbles) {
    for (const char* with : {"sponge", "soap"}) {
        SCOPED_TRACE(with);
        enter();
        rubThePet(with);
        // The drag has ended by now and the bubbles go on, so letting go of the tool is not what
        // stops them.
        ASSERT_TRUE(bubbles(with)->isPlaying());
        handler->CharacterSelection();
        EXPECT_FALSE(bubbles(with)->isPlaying());
    }
}

TEST_F(ObjectMotionTest, ACleanPetStopsTheBubblesOfWhicheverToolSoapedIt) {
    enter();
    rubThePet("soap");
    ASSERT_TRUE(bubbles("soap")->isPlaying());
    for (auto* s : spots()) {
        // Sets sprite and collider as the shower leaves them, but the handler still counts the pet
        // as soapy and the soap still bubbles.
        s->setEnabled(false);  // washed off
        s->gameObject().getComponent<ph::BoxCollider>()->setEnabled(true);
    }
    // The shower is let go at x -3, outside its washing range, so the release alone has to find
    // the pet clean and stop the bubbles of a tool that is not in hand.
    g->drag(g->pointOf("shower-pipe"), fingerForX("shower-pipe", -3.0f), 2);
    EXPECT_EQ(sparkles(), 1);
    EXPECT_FALSE(bubbles("soap")->isPlaying()) << "it would bubble on for ever";
}

}  // namespace
