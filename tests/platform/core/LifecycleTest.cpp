// Lifecycle order on load, instantiation, activation and destruction, and the frame order.
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using test::Probe;
using test::TestGame;
using test::trace;

namespace {

// Checks when and in what order the engine calls a behaviour's callbacks, by having Probe
// components write "label:callback" entries to one shared trace. probeObject builds the scene JSON
// for an object that carries a Probe. The tests load such JSON or add components in code, clear
// the trace where setup noise would get in the way, act or step the frame, and compare the
// entries. The trace lives outside the game, so the fixture empties it before each test. Where
// Probe is not enough, a test registers a small behaviour of its own.
ph::Value probeObject(const std::string& name, const std::string& label, ph::Value children = ph::Value::array(),
                      bool active = true) {
    return {{"name", name},
            {"active", active},
            {"components", {{{"type", "Probe"}, {"fields", {{"label", label}}}}}},
            {"children", children}};
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type must be registered before a scene that names "Probe" is loaded.
        test::registerProbe();
        trace().clear();
    }
    // Only the lifecycle calls (no per-frame noise).
    static std::vector<std::string> lifecycle() {
        // Works on a copy, so the full trace stays available to the same test. Entries are dropped
        // by callback name; start, pause and methods called by name stay in.
        std::vector<std::string> out;
        for (auto& t : trace())
            if (t.find(":update") == std::string::npos && t.find(":fixedUpdate") == std::string::npos &&
                t.find(":onGUI") == std::string::npos)
                out.push_back(t);
        return out;
    }
};

// Pre-order means parent, then its children, then the next sibling: A, B, C. Each object gets
// awake and onEnable as a pair before the next one is visited. D is inactive and leaves no entry
// at all.
TEST_F(LifecycleTest, LoadAwakesInPreOrderOnceTheTreeExistsThenStartsBeforeFirstUpdate) {
    TestGame g;
    // B's awake can already see C, a later sibling, and its reference resolved.
    ph::Value scene = {{"objects",
                        {probeObject("A", "a", {probeObject("B", "b")}), probeObject("C", "c"),
                         probeObject("D", "d", ph::Value::array(), false)}}};
    // The reference is given by name, and C comes after B in the scene, so it can resolve only if
    // objects are looked up once the whole tree is built.
    scene["objects"][0]["children"][0]["components"][0]["fields"]["target"] = "C";
    g.loadScene(scene);
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"a:awake", "a:onEnable", "b:awake", "b:onEnable", "c:awake",
                                                     "c:onEnable"}));
    EXPECT_TRUE(g.component<Probe>("A/B")->target.alive());
    trace().clear();
    g.step();
    // All starts come before the first update, not one start and one update per object. This first
    // frame has no fixedUpdate entry.
    EXPECT_EQ(trace(), (std::vector<std::string>{"a:start", "b:start", "c:start", "a:update", "b:update", "c:update",
                                                 "a:onGUI", "b:onGUI", "c:onGUI"}));
}

TEST_F(LifecycleTest, AwakeFindsActiveObjectsOfLaterRootsOfTheScene) {
    // The lookup has to happen inside awake and be stored: once loadScene has returned, Later
    // exists anyway and finding it would prove nothing.
    struct Finder : ph::Behaviour {
        bool found = false;
        void awake() override { found = ph::Engine::get().world().find("Later") != nullptr; }
    };
    ph::ComponentRegistry::global().add<Finder>("Finder");
    TestGame g;
    g.loadScene({{"objects", {{{"name", "First"}, {"components", {{{"type", "Finder"}}}}}, {{"name", "Later"}}}}});
    EXPECT_TRUE(g.find("First")->getComponent<Finder>()->found);
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivatedAndEnablesEachTime) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("D", "d", ph::Value::array(), false)}}});
    EXPECT_TRUE(lifecycle().empty());
    ph::GameObject* d = g.find("D");
    // The callbacks run inside setActive, as no frame is stepped here. Three calls give four
    // entries, because the first activation adds the single awake.
    d->setActive(true);
    d->setActive(false);
    d->setActive(true);
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"d:awake", "d:onEnable", "d:onDisable", "d:onEnable"}));
}

TEST_F(LifecycleTest, DisablingABehaviourSendsOnDisableAndStopsItsUpdates) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("A", "a")}}});
    g.step();
    Probe* a = g.component<Probe>("A");
    trace().clear();
    a->setEnabled(false);
    g.step();
    a->setEnabled(true);
    // Compares the whole trace, not lifecycle(), so an update or onGUI from the step taken while
    // disabled would show. Enabling again does not repeat start.
    EXPECT_EQ(trace(), (std::vector<std::string>{"a:onDisable", "a:onEnable"}));
}

TEST_F(LifecycleTest, InstantiateAwakesBeforeReturningAndStartsNextFrame) {
    TestGame g;
    // The root's own name in the template data loses to the name it is registered under; the label
    // "t" is what tells its entries apart.
    g.addTemplate("Thing", probeObject("ignored", "t", {probeObject("Child", "tc")}));
    g.loadScene({{"objects", ph::Value::array()}});
    ph::GameObject* obj = g.engine().scenes().instantiate("Thing");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "Thing");  // named like the template
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"t:awake", "t:onEnable", "tc:awake", "tc:onEnable"}));
    trace().clear();
    g.step();
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"t:start", "tc:start"}));
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysTheSubtreeAtTheEndOfTheFrame) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("A", "a", {probeObject("B", "b")})}}});
    g.step();
    // Handles, not raw pointers, because both objects are gone after the step and the test still
    // has to ask about them.
    ph::Handle<ph::GameObject> a = g.find("A");
    ph::Handle<Probe> b = g.component<Probe>("A/B");
    trace().clear();
    g.world().destroy(*a);
    EXPECT_TRUE(a.alive());  // still there until the end of the frame
    g.step();
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    // The subtree is handled in two passes: every onDisable, parent first, and only then every
    // onDestroy. An onDisable can therefore still reach the rest of the subtree.
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"a:onDisable", "b:onDisable", "a:onDestroy", "b:onDestroy"}));
    // The frame's updates still ran before destruction.
    EXPECT_NE(std::find(trace().begin(), trace().end(), "a:update"), trace().end());
    // Going through a handle whose target is gone throws instead of touching freed memory.
    EXPECT_THROW(b->Ping(), ph::MissingObjectError);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("A", "a")}}});
    ph::Handle<ph::GameObject> a = g.find("A");
    // The delay counts scaled seconds: 0.45 is short of 0.5, the second spent at scale 0 adds
    // nothing, and the last 0.1 brings the total to 0.55.
    g.world().destroy(*a, 0.5f);
    g.advance(0.45f);
    EXPECT_TRUE(a.alive());
    ph::Time::setTimeScale(0.0f);
    g.advance(1.0f);
    EXPECT_TRUE(a.alive());
    ph::Time::setTimeScale(1.0f);
    g.advance(0.1f);
    EXPECT_FALSE(a.alive());
}

TEST_F(LifecycleTest, FrameOrderRunsFixedThenUpdateThenScheduledThenRoutinesThenGui) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("A", "a")}}});
    Probe* a = g.component<Probe>("A");
    // Gets start and the first frame, which has no fixed update, out of the way, so the traced
    // frame shows each phase.
    g.step(2);
    // A delay of zero does not call the method on the spot: Ping appears after the trace is
    // cleared, in the scheduled phase of the next frame.
    a->invoke("Ping", 0.0f);
    // The probe is passed as a parameter because a coroutine copies its parameters into its frame.
    // A capture would live in the temporary lambda, which is gone by the time the routine resumes.
    a->startRoutine([](Probe* p) -> ph::Routine {
        for (;;) {
            co_await ph::nextFrame();
            p->record("routine");
        }
    }(a));
    trace().clear();
    g.step();
    EXPECT_EQ(trace(), (std::vector<std::string>{"a:fixedUpdate", "a:update", "a:Ping", "a:routine", "a:onGUI"}));
}

TEST_F(LifecycleTest, AnErrorInACallbackIsLoggedAndTheFrameGoesOn) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("A", "a"), probeObject("B", "b")}}});
    // A is updated before B, so B's entry below proves the loop went on past the throw.
    g.component<Probe>("A")->throwInUpdate = true;
    trace().clear();
    g.step();
    EXPECT_NE(std::find(trace().begin(), trace().end(), "b:update"), trace().end());
    auto errors = g.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["object"], "A");
    EXPECT_EQ(errors[0]["callback"], "update");
    EXPECT_EQ(errors[0]["behaviour"], "Probe");
}

TEST_F(LifecycleTest, AddComponentWhileRunningFollowsTheLifecycle) {
    TestGame g;
    g.loadScene({{"objects", {{{"name", "Empty"}}}}});
    ph::GameObject& made = g.world().createObject("Made");
    auto* p = made.addComponent<Probe>();
    p->label = "late";  // set after awake: awake logged under the default label
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"probe:awake", "probe:onEnable"}));
    trace().clear();
    // start is put off to the next frame, so it sees fields set after addComponent returned.
    g.step();
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"late:start"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveBehaviours) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("A", "a"), probeObject("B", "b", ph::Value::array(), false)}}});
    g.step();
    trace().clear();
    // Delivered during the call, with no step needed. The inactive B gets neither message.
    g.engine().sendApplicationPause(true);
    g.engine().sendApplicationPause(false);
    EXPECT_EQ(trace(), (std::vector<std::string>{"a:pause", "a:resume"}));
}

TEST_F(LifecycleTest, FindHelpersSeeActiveObjectsAndInactiveOnlyWhenAsked) {
    TestGame g;
    g.loadScene({{"objects",
                  {{{"name", "Root"},
                    {"tag", "Player"},
                    {"children", {probeObject("Hidden", "h", ph::Value::array(), false), probeObject("Shown", "s")}}}}}});
    ph::GameObject* root = g.find("Root");
    // find skips inactive objects, while findByPath reaches them.
    EXPECT_EQ(g.world().find("Hidden"), nullptr);
    EXPECT_NE(g.world().findByPath("Root/Hidden"), nullptr);
    EXPECT_EQ(g.world().findWithTag("Player"), root);
    EXPECT_EQ(root->getComponentInChildren<Probe>()->label, "s");
    // Hidden comes before Shown among the children, so the answer changes from "s" to "h" as soon
    // as inactive objects count.
    EXPECT_EQ(root->getComponentInChildren<Probe>(true)->label, "h");
    EXPECT_EQ(root->getComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(root->getComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(g.world().findComponent<Probe>()->label, "s");
    // The search upwards begins at the object itself: Root has no Probe, so the one found is
    // Shown's own.
    EXPECT_EQ(g.find("Root/Shown")->getComponentInParent<Probe>()->label, "s");
    EXPECT_FALSE(g.world().findByPath("Root/Hidden")->activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    TestGame g;
    g.loadScene({{"objects", {probeObject("A", "a"), {{"name", "Off"}, {"active", false}}}}});
    trace().clear();
    // Being active depends on the ancestors too, so the move alone disables A, at once and without
    // a setActive call.
    g.find("A")->setParent(g.world().findByPath("Off"));
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"a:onDisable"}));
    EXPECT_EQ(g.world().findByPath("Off/A")->activeInHierarchy(), false);
}



// Each link destroys itself and, as it goes, makes and destroys the next: one destroy round each.
struct ChainLink : ph::Behaviour {
    // Static, because each link is a new instance and the chain needs one common count. The first
    // link is made by the test and not counted here.
    static inline int made = 0;
    static inline int length = 0;
    void onDestroy() override {
        if (made >= length) return;
        ++made;
        ph::World& world = ph::Engine::get().world();
        ph::GameObject& next = world.createObject("Link");
        next.addComponent<ChainLink>();
        // Asked for while a destroy round is running, so it is taken up by a further round.
        world.destroy(next);
    }
};


TEST_F(LifecycleTest, DestroyRoundsStopAtTheirCapWithAnErrorAndTheRestGoesNextFrame) {
    ph::ComponentRegistry::global().add<ChainLink>("ChainLink");
    TestGame g;
    ChainLink::made = 0;
    ChainLink::length = 100;  // longer than one frame's rounds
    // Taken before the first link exists, so the later counts measure the chain alone.
    const size_t others = g.world().objectCount();
    ph::GameObject& first = g.world().createObject("Link");
    first.addComponent<ChainLink>();
    g.world().destroy(first);
    g.step();
    auto errors = g.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["kind"], "destroy");
    EXPECT_EQ(errors[0]["objects"], 1);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("64 rounds"), std::string::npos) << errors[0].dump();
    // Round 1 destroys the test's own link and makes link 1; round 64 destroys link 63 and makes
    // link 64, which is the one object left over.
    EXPECT_EQ(ChainLink::made, 64) << "one link made in each round";
    EXPECT_EQ(g.world().objectCount(), others + 1) << "the last link made waits";
    g.step();
    // Link 64 goes in round 1 of this frame, link 99 makes link 100 in round 36, and round 37
    // destroys that last one: well under 64, so no second error.
    EXPECT_EQ(ChainLink::made, 100);
    EXPECT_EQ(g.world().objectCount(), others) << "the rest of the chain went on the next frame";
    EXPECT_EQ(g.events("error").size(), 1u) << "which stayed within its rounds";
}

}  // namespace
