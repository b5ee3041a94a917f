// Scene loads (at once and in the background), kept objects, templates and clones.
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneManager.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using test::Probe;
using test::TestGame;

namespace {

// Runs an engine through TestGame frame by frame and checks what a scene change, a template or a
// clone leaves behind. Each test starts in scene One, which holds one Probe object, with one frame
// already run and scene Two registered beside it. Loads requested through scenes() take effect in
// a later step, so the tests request, step, and then look at the active name, the handles and the
// logged events. The Probe trace is reached through a free function, not the fixture, so the setup
// clears it.
ph::Value sceneWith(const std::string& objectName) {
    return {{"objects", {{{"name", objectName}, {"components", {{{"type", "Probe"}, {"fields", {{"label", objectName}}}}}}}}}};
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene descriptions name their component by the string "Probe", so the type has to be
        // registered before a scene is loaded.
        test::registerProbe();
        test::trace().clear();
        g.engine().content().addScene("One", sceneWith("first"));
        g.engine().content().addScene("Two", sceneWith("second"));
        g.loadScene("One");
        g.step();
    }
    TestGame g;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheNextFrameWithItsCallsAndRoutines) {
    Probe* first = g.component<Probe>("first");
    ph::Handle<Probe> handle = first;
    // Five seconds is far longer than the single step below, so an empty scheduler afterwards
    // means the load dropped the call, not that it ran.
    first->invoke("Ping", 5.0f);
    int resumed = 0;
    // The counter is a parameter, not a capture: the lambda is a temporary that dies with this
    // statement, while the coroutine keeps its parameters. The endless loop means the routine
    // can't finish by itself, so only the load can end it.
    first->startRoutine([](int& n) -> ph::Routine {
        for (;;) {
            co_await ph::nextFrame();
            ++n;
        }
    }(resumed));
    g.engine().scenes().loadScene("Two");
    // The request alone destroys nothing; the old object lives until the step.
    EXPECT_TRUE(handle.alive());
    g.step();
    EXPECT_FALSE(handle.alive());
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "Two");
    EXPECT_EQ(g.engine().scheduler().size(), 0u);
    EXPECT_EQ(g.engine().routines().running(), 0u);
    EXPECT_NE(g.find("second"), nullptr);
    auto scenes = g.events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "Two");
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndRunFirst) {
    ph::GameObject& keeper = g.world().createObject("keeper");
    auto* k = keeper.addComponent<Probe>();
    k->label = "keeper";
    g.engine().keepAcrossLoads(keeper);
    g.engine().scenes().loadScene("Two");
    g.step();
    ASSERT_NE(g.find("keeper"), nullptr);
    // Clearing after the step that performs the load leaves exactly one ordinary frame in the
    // trace.
    test::trace().clear();
    g.step();
    std::vector<std::string> updates;
    for (auto& t : test::trace())
        if (t.ends_with(":update")) updates.push_back(t);
    EXPECT_EQ(updates, (std::vector<std::string>{"keeper:update", "second:update"}));
}

TEST_F(SceneManagerTest, LoadByBuildIndexAndUnknownNamesChangeNothing) {
    const int two = g.engine().content().sceneIndex("Two");
    g.engine().scenes().loadScene(two);
    g.step();
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "Two");
    g.engine().scenes().loadScene("Missing");
    g.engine().scenes().loadScene(99);
    g.step();
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "Two");
    // Exactly two errors, one for each bad request, so the valid load by index logged none.
    EXPECT_EQ(g.events("error").size(), 2u);
}

TEST_F(SceneManagerTest, ASceneLoadedNowDropsTheLoadsQueuedBeforeIt) {
    g.engine().scenes().loadScene("Two");
    auto background = g.engine().scenes().loadSceneAsync("Two");
    g.loadScene("One");
    // Six steps give the background load frames in which it could finish if it were still running.
    // A dropped operation does not report done, so code waiting on it would keep waiting.
    g.step(6);
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "One");
    EXPECT_FALSE(background->isDone());
    EXPECT_FALSE(g.engine().scenes().loadPending());
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressOverFramesThenActivates) {
    auto op = g.engine().scenes().loadSceneAsync("Two");
    std::vector<float> progress;
    int frames = 0;
    // The limit of 20 frames keeps a load that never finishes from hanging the test. Progress is
    // sampled before each step, so the last sample precedes activation and must still be below 1.
    while (!op->isDone() && frames < 20) {
        EXPECT_EQ(g.engine().scenes().activeSceneName(), "One");
        progress.push_back(op->progress());
        g.step();
        ++frames;
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(frames, 3);  // spread over several frames
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "Two");
}

TEST_F(SceneManagerTest, TheRoutineWaitingOnAnAsyncLoadDiesWithItsScene) {
    Probe* first = g.component<Probe>("first");
    bool sawDone = false;
    // The routine belongs to an object of scene One. Activating Two destroys that object, and the
    // routine with it, before the loop can see isDone, so code placed after such a wait does not
    // run.
    first->startRoutine([](bool& saw) -> ph::Routine {
        auto op = ph::Engine::get().scenes().loadSceneAsync("Two");
        while (!op->isDone()) co_await ph::nextFrame();
        saw = true;
    }(sawDone));
    g.step(10);
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "Two");
    EXPECT_FALSE(sawDone);
}

TEST_F(SceneManagerTest, InstantiatePlacesBeforeAwake) {
    struct Placed : ph::Behaviour {
        // The start value differs from both the origin and the requested place, so an awake that
        // never ran or ran too early would fail the comparison.
        glm::vec3 seen{-1.0f};
        void awake() override { seen = transform().position(); }
    };
    ph::ComponentRegistry::global().add<Placed>("Placed");
    g.addTemplate("Thing", {{"components", {{{"type", "Placed"}}}}});
    ph::GameObject* obj = g.engine().scenes().instantiate("Thing", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->getComponent<Placed>()->seen, glm::vec3(1, 2, 3));
    EXPECT_EQ(g.engine().scenes().instantiate("Missing"), nullptr);
    EXPECT_EQ(g.events("error").size(), 1u);
}

TEST_F(SceneManagerTest, CloneCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    g.loadScene({{"objects",
                  {{{"name", "Outside"}},
                   {{"name", "Orig"},
                    {"rotation", {0, 100, 0}},
                    {"components", {{{"type", "Probe"}, {"fields", {{"number", 7}, {"target", "Orig/Kid"}, {"targets", {"Outside"}}}}}}},
                    {"children", {{{"name", "Kid"}}}}}}}});
    ph::GameObject* orig = g.find("Orig");
    ph::GameObject* copy = g.engine().scenes().clone(*orig);
    ASSERT_NE(copy, nullptr);
    auto* p = copy->getComponent<Probe>();
    EXPECT_EQ(p->number, 7);
    // The path "Orig/Kid" lies inside the cloned tree, so the copied reference has to move to the
    // copy's own Kid; the next check rules out a plain copy of the pointer.
    EXPECT_EQ(p->target.get(), copy->find("Kid"));
    EXPECT_NE(p->target.get(), orig->find("Kid"));
    ASSERT_EQ(p->targets.size(), 1u);
    EXPECT_EQ(p->targets[0].get(), g.find("Outside"));  // outside the copy: the same object
    EXPECT_FLOAT_EQ(copy->transform().localEulerAngles().y, 100.0f);
}

}  // namespace
