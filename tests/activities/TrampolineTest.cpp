// The trampoline in the real "PlayGround" and in a large-pet scene: a run of one launch and four
// bounces (five falls) at the frame rates the game meets, the pet back at its place and the jump
// button live again, the pet in view at the top of every jump, and the contacts that must not
// bounce (a rising pet, a plain collider).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include <glm/mat4x4.hpp>

#include "activities/AnimationHandler.h"
#include "activities/MyColliders.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using test::TestGame;

namespace {

constexpr const char* kJumpButton = "UI Root/MainScenePanel/Right/Jump";
// On the 540 x 960 portrait screen the top bar's buttons reach 110 px down from the top and the
// room buttons' shelf 135 px up from the bottom: the pet must stay between them.
constexpr float kBelowTopBar = 960.0f - 110.0f;
constexpr float kAboveShelf = 135.0f;

// Lowest and highest screen rows of every mesh drawn under `root` (its corners projected).
struct ScreenRows {
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
};

void addRows(const ph::GameObject& o, const ph::Camera& camera, ScreenRows& rows) {
    if (!o.activeInHierarchy()) return;
    if (const auto* mesh = o.getComponent<ph::MeshRenderer>()) {
        glm::vec3 lo, hi;
        ph::MeshRenderer::localBounds(mesh->mesh(), lo, hi);
        const glm::mat4 toWorld = o.transform().localToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const float y = camera.worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f))).y;
            rows.bottom = std::min(rows.bottom, y);
            rows.top = std::max(rows.top, y);
        }
    }
    for (const auto& child : o.children()) addRows(*child, camera, rows);
}

class TrampolineTest : public ::testing::Test {
protected:
    void enter(float fps = 60.0f, int32_t character = 3) {
        TestGame::Options o;
        o.realAssets = true;
        o.fps = fps;
        o.extra.startScene = "PlayGround";
        o.settings = {{"Sound", 1}, {"Character", character}};
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), "PlayGround");
        h = AnimationHandler::_instance.get();
        ASSERT_TRUE(h && h->myCharacter && h->trampoline);
        pet = h->myCharacter.get();
        body = pet->getComponent<ph::Rigidbody>();
        clips = pet->getComponent<ph::ClipPlayer>();
        mat = h->trampoline->getComponent<ph::ClipPlayer>();
        ASSERT_TRUE(body && clips && mat);
        g->step(30);
    }
    void TearDown() override {
        g.reset();
        game::PopupPanel::popupPanelActive = false;
    }
    int petClips(const char* clip) { return g->countEvents("clip", {{"object", pet->path()}, {"clip", clip}}); }
    int matShakes() { return g->countEvents("clip", {{"object", "trampoline"}}); }
    float trampolineX() { return h->trampoline->transform().position().x; }
    // Runs frames until the trampoline run is over, or `falls` falls are counted (at most
    // `seconds`); the screen rows the pet and the trampoline took meanwhile go into `rows`.
    void runToTheEnd(float seconds, ScreenRows& rows, int falls = 6) {
        const ph::Camera* camera = ph::Camera::main();
        ASSERT_NE(camera, nullptr);
        const int frames = static_cast<int>(seconds / g->frameTime());
        for (int i = 0; i < frames && h->trampolineActive && petClips("Fall") < falls; ++i) {
            g->step();
            addRows(*pet, *camera, rows);
            addRows(*h->trampoline, *camera, rows);
        }
    }

    std::unique_ptr<TestGame> g;
    AnimationHandler* h = nullptr;
    ph::GameObject* pet = nullptr;
    ph::Rigidbody* body = nullptr;
    ph::ClipPlayer* clips = nullptr;
    ph::ClipPlayer* mat = nullptr;
};

TEST_F(TrampolineTest, ARunIsOneLaunchAndFourBouncesThenThePetIsBackAndTheButtonWorksAgain) {
    for (float fps : {30.0f, 50.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        enter(fps);
        const glm::vec3 place = h->characterPosInPlayground;
        g->tap(kJumpButton);
        EXPECT_TRUE(h->trampolineActive);
        EXPECT_TRUE(h->suspendActions);
        EXPECT_FALSE(g->find("UI Root/MainScenePanel/Right/Fart")->activeSelf());

        ScreenRows rows;
        runToTheEnd(30.0f, rows);
        ASSERT_FALSE(h->trampolineActive) << "the run never ended";
        EXPECT_EQ(petClips("Jump"), 5);  // the launch and four bounces
        EXPECT_EQ(petClips("Fall"), 5);
        EXPECT_EQ(matShakes(), 5);
        EXPECT_EQ(g->countEvents("sound", {{"clip", "jump"}}), 5);
        // The whole pet stayed between the bars, at the top of every jump too.
        EXPECT_LE(rows.top, kBelowTopBar);
        EXPECT_GE(rows.bottom, kAboveShelf);

        EXPECT_EQ(pet->transform().position(), place);
        EXPECT_EQ(body->constraints(), ph::RigidbodyConstraints::FreezeAll);
        EXPECT_TRUE(clips->isPlaying("Idle"));
        EXPECT_FALSE(h->suspendActions);
        EXPECT_TRUE(g->find("UI Root/MainScenePanel/Right/Fart")->activeSelf());  // the cat's buttons
        g->advance(0.5f);
        EXPECT_FLOAT_EQ(trampolineX(), 8.0f);
        EXPECT_EQ(pet->transform().position(), place);  // frozen where it was put

        // The jump button is live again: a new run launches the pet.
        g->tap(kJumpButton);
        EXPECT_TRUE(h->trampolineActive);
        g->advance(1.5f);
        EXPECT_GT(pet->transform().position().y, place.y + 3.0f);
        EXPECT_EQ(petClips("Jump"), 6);
    }
}

TEST_F(TrampolineTest, EveryPetStaysWholeInViewAtTheTopOfItsJumps) {
    for (int32_t character = 0; character < 4; ++character) {
        SCOPED_TRACE(character);
        enter(30.0f, character);
        g->tap(kJumpButton);
        ScreenRows rows;
        runToTheEnd(30.0f, rows, 3);  // over the tops of the launch and of a bounce
        EXPECT_EQ(petClips("Fall"), 3);
        EXPECT_LE(rows.top, kBelowTopBar);
        EXPECT_GE(rows.bottom, kAboveShelf);
    }
}

TEST_F(TrampolineTest, ASecondPressDuringARunDoesNothing) {
    enter();
    g->tap(kJumpButton);
    g->advance(2.0f);  // in the air
    const int idles = petClips("Idle");
    const std::string clip = clips->playingClip();
    g->tap(kJumpButton);
    EXPECT_EQ(petClips("Idle"), idles);
    EXPECT_EQ(clips->playingClip(), clip);
    EXPECT_FLOAT_EQ(trampolineX(), 0.0f);
    ScreenRows rows;
    runToTheEnd(30.0f, rows);
    EXPECT_FALSE(h->trampolineActive);
    EXPECT_EQ(petClips("Jump"), 5);
    EXPECT_EQ(petClips("Fall"), 5);
}

TEST_F(TrampolineTest, UnderAPopupTheJumpButtonDoesNothing) {
    enter();
    game::PopupPanel::popupPanelActive = true;
    h->Trampoline();
    g->advance(1.5f);
    EXPECT_FALSE(h->trampolineActive);
    EXPECT_FLOAT_EQ(trampolineX(), 8.0f);
    EXPECT_EQ(petClips("Jump"), 0);
}

TEST_F(TrampolineTest, OnlyAPetComingDownOntoTheMatBounces) {
    struct Row {
        float speed;  // vertical, as the pet touches the mat
        bool bounces;
    };
    for (const Row& r : {Row{-5.0f, true}, Row{5.0f, false}}) {
        SCOPED_TRACE(r.speed);
        enter();
        // The trampoline in place, the pet free to move up and down with its feet on the mat.
        ph::GameObject& bed = *h->trampoline;
        bed.transform().setPosition({0.0f, bed.transform().position().y, bed.transform().position().z});
        pet->getComponent<game::MyColliders>()->body->setEnabled(true);
        body->setConstraints(ph::RigidbodyConstraints::FreezePositionX | ph::RigidbodyConstraints::FreezePositionZ |
                             ph::RigidbodyConstraints::FreezeRotation);
        g->step(2);  // the new constraints reach the body, which may now move up and down
        const float matTop = bed.transform().position().y + 0.35f + 0.15f;
        pet->transform().setPosition({0.0f, matTop, pet->transform().position().z});
        body->setVelocity({0.0f, r.speed, 0.0f});
        g->step(6);
        EXPECT_EQ(clips->isPlaying("Jump"), r.bounces);
        EXPECT_EQ(h->isJumping, r.bounces);
        EXPECT_EQ(matShakes() > 0, r.bounces);
        if (r.bounces) {
            EXPECT_GT(body->velocity().y, 10.0f);  // the push of a bounce
            EXPECT_FLOAT_EQ(mat->speed("TrampolineAnim"), 2.5f);
        } else {
            EXPECT_LT(body->velocity().y, r.speed);  // only gravity acts on it
            EXPECT_GT(body->velocity().y, r.speed - 1.0f);
        }
    }
}

TEST_F(TrampolineTest, AColliderWithoutABodyIsNotBounced) {
    enter();
    ph::GameObject& bed = *h->trampoline;
    bed.transform().setPosition({0.0f, bed.transform().position().y, bed.transform().position().z});
    ph::GameObject& block = g->world().createObject("Block");
    block.addComponent<ph::BoxCollider>();
    block.transform().setPosition({2.0f, bed.transform().position().y + 0.7f, bed.transform().position().z});
    g->step(3);
    EXPECT_EQ(matShakes(), 0);
    EXPECT_FALSE(h->isJumping);
    EXPECT_EQ(g->errorCount(), 0u);
}

// In the large-pet scene the trampoline bounces whatever lands on it and leaves the room's
// controller alone.
TEST(TrampolineElsewhereTest, InTheLargePetSceneItOnlyBounces) {
    TestGame g;
    const ph::Value scene = ph::Value::parse(R"({"objects": [
      {"name": "AnimationController", "components": [{"type": "AudioSource"}, {"type": "AnimationHandler"}]},
      {"name": "Trampoline", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 0.3, 4]}},
        {"type": "Trampoline"},
        {"type": "ClipPlayer", "fields": {"playAutomatically": false,
                                          "clips": [{"name": "TrampolineAnim", "length": 0.5}]}}]},
      {"name": "Pet", "position": [0, 1.5, 0], "components": [
        {"type": "Rigidbody", "fields": {"constraints": ["FreezeRotation"]}},
        {"type": "ClipPlayer", "fields": {"clips": [{"name": "Idle", "length": 1, "wrap": "loop"},
                                                    {"name": "Jump", "length": 0.8, "wrap": "loop"}]}}],
       "children": [{"name": "Feet", "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}]}
    ]})");
    ASSERT_TRUE(g.loadScene(scene, "VirtualReality"));
    ph::GameObject* pet = g.find("Pet");
    auto* petBody = pet->getComponent<ph::Rigidbody>();
    g.find("Trampoline")->transform().setPosition({0.0f, 0.0f, 0.0f});  // a collider that moves reports contacts
    float highest = -1.0f;
    bool bounced = false;
    for (int i = 0; i < 120; ++i) {
        g.step();
        bounced = bounced || petBody->velocity().y > 10.0f;
        highest = std::max(highest, pet->transform().position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highest, 5.0f);
    EXPECT_EQ(g.countEvents("clip", {{"object", "Pet"}, {"clip", "Jump"}}), 1);
    EXPECT_EQ(g.countEvents("clip", {{"object", "Trampoline"}}), 0);
    EXPECT_FALSE(AnimationHandler::_instance->isJumping);
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace
