// The treadmill in the real "Gym", driven through its walk and run buttons: the speed steps of the
// run presses with the gauge, the state machine and the clip, a press during the cheer, the step
// counter, the gym sound, and the end of the activity 11 seconds after the last press.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "activities/AnimationHandler.h"
#include "activities/MyCounter.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/widgets/SpriteWidget.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using game::MyCounter;
using test::TestGame;

namespace {

constexpr const char* kWalkButton = "UI Root/MainScenePanel/Right/Walk";
constexpr const char* kRunButton = "UI Root/MainScenePanel/Right/Run";

// The leftmost screen column of every mesh drawn under `o` (their corners projected).
float leftmostColumn(const ph::GameObject& o, const ph::Camera& camera) {
    float left = std::numeric_limits<float>::max();
    if (const auto* mesh = o.getComponent<ph::MeshRenderer>()) {
        glm::vec3 lo, hi;
        ph::MeshRenderer::localBounds(mesh->mesh(), lo, hi);
        const glm::mat4 toWorld = o.transform().localToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            left = std::min(left, camera.worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f))).x);
        }
    }
    for (const auto& child : o.children()) left = std::min(left, leftmostColumn(*child, camera));
    return left;
}

class TreadmillTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = "Gym";
        o.settings = {{"Sound", 1}};
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        ASSERT_EQ(g->engine().scenes().activeSceneName(), "Gym");
        h = AnimationHandler::_instance.get();
        ASSERT_TRUE(h && h->myCharacter && h->treadmill && h->runFillSprite && h->speedGauge && h->treadmillCounter);
        clips = h->myCharacter->getComponent<ph::ClipPlayer>();
        ASSERT_NE(clips, nullptr);
        g->step(30);
    }
    void TearDown() override {
        g.reset();
        game::PopupPanel::popupPanelActive = false;
    }
    float gauge() { return h->runFillSprite->fillAmount; }
    bool gaugeShown() { return h->speedGauge->activeInHierarchy(); }
    float machineSpeed() {
        h->checkplayer();
        return h->playerAnim ? h->playerAnim->speed() : -1.0f;
    }
    std::string state() {
        h->checkplayer();
        return h->playerAnim ? h->playerAnim->currentState().name() : "";
    }
    int sounds(const char* clip) { return g->countEvents("sound", {{"clip", clip}}); }
    int clipStarts(const char* clip) {
        return g->countEvents("clip", {{"object", h->myCharacter->path()}, {"clip", clip}});
    }
    MyCounter& counter() { return *h->treadmillCounter->getComponent<MyCounter>(); }
    std::string counterText() { return h->treadmillCounter->getComponent<ph::TextMesh>()->text; }
    float treadmillX() { return h->treadmill->transform().position().x; }

    std::unique_ptr<TestGame> g;
    AnimationHandler* h = nullptr;
    ph::ClipPlayer* clips = nullptr;
};

TEST_F(TreadmillTest, WhereItWaitsNoPartOfTheTreadmillIsInView) {
    const ph::Camera* camera = ph::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(treadmillX(), 7.0f);
    EXPECT_GT(leftmostColumn(*h->treadmill, *camera), 540.0f);
    EXPECT_FALSE(gaugeShown());
}

TEST_F(TreadmillTest, RunPressesStepTheSpeedTheGaugeTheMachineAndTheClip) {
    struct Row {
        float gauge, runSpeed, machineSpeed, clipSpeed;
    };
    // From rest, then four presses while the pet runs: the fourth starts over.
    const std::vector<Row> rows = {
        {0.25f, 1.0f, 1.0f, 1.0f}, {0.5f, 1.2f, 1.2f, 1.2f}, {0.75f, 1.4f, 1.5f, 1.4f},
        {1.0f, 1.6f, 2.0f, 1.6f},  {0.25f, 1.0f, 1.0f, 1.0f},
    };
    EXPECT_FALSE(gaugeShown());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        g->tap(kRunButton);
        EXPECT_TRUE(gaugeShown());
        EXPECT_FLOAT_EQ(gauge(), rows[i].gauge);
        EXPECT_NEAR(h->runSpeed, rows[i].runSpeed, 1e-5f);
        EXPECT_FLOAT_EQ(machineSpeed(), rows[i].machineSpeed);
        if (i == 0) {
            EXPECT_TRUE(clips->isPlaying("Success"));  // the cheer while the treadmill slides in
            g->advance(1.05f);
        } else {
            g->step();  // a press on the treadmill acts in the next frame
        }
        EXPECT_TRUE(clips->isPlaying("Run"));
        EXPECT_NEAR(clips->speed("Run"), rows[i].clipSpeed, 1e-5f);
        EXPECT_FLOAT_EQ(machineSpeed(), rows[i].machineSpeed);
        g->advance(0.3f);
    }
    EXPECT_FLOAT_EQ(treadmillX(), 0.0f);
    g->advance(1.0f);
    EXPECT_EQ(state(), "run");
    // Only the start from rest cheered and started the gym sound, which loops on.
    EXPECT_EQ(sounds("yippee"), 1);
    EXPECT_EQ(sounds("gym"), 1);
    ASSERT_NE(h->soundSource(), nullptr);
    EXPECT_TRUE(h->soundSource()->isPlaying());
    EXPECT_TRUE(h->soundSource()->loop());
    EXPECT_EQ(h->soundSource()->clip()->name(), "gym");
}

TEST_F(TreadmillTest, ARunPressDuringTheWalksCheerStartsTheWalkAtOnce) {
    g->tap(kWalkButton);
    EXPECT_TRUE(clips->isPlaying("Success"));
    EXPECT_TRUE(gaugeShown());
    EXPECT_FLOAT_EQ(gauge(), 0.0f);
    EXPECT_TRUE(h->suspendActions);
    g->advance(0.4f);
    g->tap(kRunButton);
    EXPECT_TRUE(clips->isPlaying("Walk"));
    EXPECT_FLOAT_EQ(clips->speed("Walk"), 1.0f);
    EXPECT_FLOAT_EQ(gauge(), 0.25f);
    EXPECT_NE(state(), "run");
    EXPECT_TRUE(counter().counting());
    EXPECT_TRUE(h->treadmillCounter->activeSelf());
    EXPECT_EQ(sounds("gym"), 1);
    g->advance(0.7f);  // the walk press's own wait is over: it does nothing more
    EXPECT_EQ(clipStarts("Walk"), 1);
    EXPECT_EQ(clipStarts("Run"), 0);
    EXPECT_EQ(sounds("gym"), 1);
    g->advance(0.35f);  // a second after the run press
    EXPECT_EQ(state(), "run");
    EXPECT_TRUE(clips->isPlaying("Walk"));
}

TEST_F(TreadmillTest, TheCounterStartsAgainAtEachPressAndCountsFasterAtHigherSpeeds) {
    g->tap(kRunButton);
    g->advance(1.05f);
    std::vector<int> counts;
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        if (press > 0) {
            g->tap(kRunButton);
            g->step();
        }
        EXPECT_EQ(MyCounter::counter, 0);
        EXPECT_EQ(counterText(), "0");
        g->advance(2.5f);
        counts.push_back(MyCounter::counter);
        EXPECT_EQ(counterText(), std::to_string(MyCounter::counter));
    }
    // Two steps a second at speed 1, then 1.2, 1.4 and 1.6 times as many (less a step for the
    // frames between two steps).
    EXPECT_NEAR(counts[0], 5, 1);
    EXPECT_NEAR(counts[3], 8, 1);
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
    EXPECT_LT(counts[2], counts[3]);
}

TEST_F(TreadmillTest, TheActivityEndsElevenSecondsAfterTheLastPress) {
    g->tap(kRunButton);
    g->advance(1.05f);
    g->tap(kRunButton);  // 1.2
    g->advance(4.0f);
    g->tap(kWalkButton);  // on the treadmill already: a walk at once, at speed 1
    g->step();
    EXPECT_TRUE(clips->isPlaying("Walk"));
    EXPECT_FLOAT_EQ(h->runSpeed, 1.0f);
    EXPECT_FLOAT_EQ(gauge(), 0.0f);
    EXPECT_TRUE(gaugeShown());
    g->advance(10.8f);
    EXPECT_TRUE(clips->isPlaying("Walk"));
    EXPECT_TRUE(h->suspendActions);
    g->advance(0.3f);
    EXPECT_TRUE(clips->isPlaying("Idle"));
    EXPECT_FALSE(h->suspendActions);
    EXPECT_FALSE(counter().counting());
    EXPECT_FALSE(h->treadmillCounter->activeSelf());
    EXPECT_FALSE(gaugeShown());
    EXPECT_FALSE(h->soundSource()->isPlaying());
    g->advance(0.35f);
    EXPECT_FLOAT_EQ(treadmillX(), 7.0f);
}

TEST_F(TreadmillTest, UnderAPopupTheButtonsDoNothing) {
    game::PopupPanel::popupPanelActive = true;
    h->Walk();
    h->Run();
    g->advance(1.5f);
    EXPECT_TRUE(clips->isPlaying("Idle"));
    EXPECT_FALSE(gaugeShown());
    EXPECT_FLOAT_EQ(treadmillX(), 7.0f);
    EXPECT_EQ(sounds("yippee"), 0);
}

}  // namespace
