// The monkey on a small game written here: it presses the buttons and touches the colliders, the
// same seed gives the same run, every scene comes up, and a faulty callback stops the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "app/Monkey.h"
#include "platform/Platform.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Json.h"
#include "platform/core/MethodTable.h"
#include "platform/input/Input.h"
#include "platform/services/GrownUpCheck.h"
#include "support/ContactProbe.h"
#include "support/WidgetScene.h"

namespace fs = std::filesystem;
using test::ui::binding;
using test::ui::component;
using test::ui::object;

namespace {

// What the small game saw, across scene loads and restarts.
std::map<std::string, int>& tally() {
    static std::map<std::string, int> t;
    return t;
}

// Counts button presses (by argument) and touches of its object's collider; "Explode" throws;
// with `quitOnBack` the back key quits the game, as the main menu does.
class Tally : public ph::Behaviour {
public:
    bool quitOnBack = false;
    bool failOnDestroy = false;
    void fields(ph::Fields& f) override { f("quitOnBack", quitOnBack)("failOnDestroy", failOnDestroy); }
    void onDestroy() override {
        if (failOnDestroy) throw std::runtime_error("the counter would not close");
    }
    void methods(ph::MethodTable& m) override {
        m.add("Press", &Tally::Press).add("Explode", &Tally::Explode).add("Link", &Tally::Link);
    }
    void Press(std::string what) { ++tally()[what]; }
    // A link out of the game: the grown-up check comes up (it is on by default).
    void Link() {
        ph::GrownUpCheck::openLink("https://example.com/");
        if (ph::GrownUpCheck::current()) ++tally()["check"];
    }
    void Explode() { throw std::runtime_error("the trap went off"); }
    void onMouseDown() override { ++tally()["touch " + gameObject().name()]; }
    void update() override {
        if (quitOnBack && ph::Input::backKeyDown()) ph::Engine::get().requestQuit();
    }
};

ph::Value button(const std::string& name, glm::vec2 at, glm::vec2 size, const std::string& method,
                 const std::string& arg = "") {
    ph::Value b = binding("Counter", method);
    if (!arg.empty()) b["arg"] = arg;
    return object(name, at, {component("SpriteWidget", {{"size", {size.x, size.y}}}),
                             component("Button", {{"onClick", ph::Value::array({b})}})});
}

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ph::registerEngineComponents(ph::ComponentRegistry::global());
        ph::ComponentRegistry::global().add<Tally>("Tally");
        tally().clear();
        std::string pattern = (fs::temp_directory_path() / "pethouse-monkey-test-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        // A menu with two small buttons in a large empty screen, and a room with a pet's collider.
        write("build.json", {{"scenes", {"Menu", "Room", "Yard"}}, {"boot", ph::Value::array()}});
        menu(false);
        write("scenes/Room.json",
              {{"objects",
                {test::mainCamera(), object("Counter", {0, 0}, {component("Tally")}),
                 test::object("Pet", {0, 0, 0}, {test::component("BoxCollider"), test::component("Tally")})}}});
        write("scenes/Yard.json", {{"objects", {test::mainCamera()}}});
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const ph::Value& v) {
        fs::create_directories((fs::path(dir) / name).parent_path());
        std::ofstream(fs::path(dir) / name) << v.dump(2);
    }
    // The menu's buttons; `trap` adds one whose click throws.
    void menu(bool trap, bool quitOnBack = false, bool failOnDestroy = false, bool link = false) {
        std::vector<ph::Value> buttons = {button("Play", {-200, 400}, {120, 120}, "Press", "play"),
                                          button("Shop", {200, -400}, {120, 120}, "Press", "shop")};
        if (trap) buttons.push_back(button("Trap", {0, 0}, {100, 100}, "Explode"));
        if (link) buttons.push_back(button("Link", {0, 200}, {120, 120}, "Link"));
        write("scenes/Menu.json",
              test::ui::scene(buttons, {test::mainCamera(),
                                        object("Counter", {0, 0},
                                               {component("Tally", {{"quitOnBack", quitOnBack},
                                                                    {"failOnDestroy", failOnDestroy}})})}));
    }

    app::Monkey::Result run(uint64_t seed, long long events) {
        const std::string assets = dir;
        app::Monkey monkey({.seed = seed, .events = events}, [assets](std::string& error) {
            ph::EngineConfig c;
            c.headless = true;
            c.render = false;
            c.assetsDir = assets;
            c.settingsInMemory = true;
            c.logInMemory = true;
            c.echoDebug = false;
            c.noOpen = true;
            auto engine = std::make_unique<ph::Engine>();
            ph::addEngineServices(*engine, c);
            if (!engine->init(c, error)) engine.reset();
            return engine;
        });
        return monkey.run();
    }

    std::string dir;
};

TEST_F(MonkeyTest, AimedEventsPressTheButtonsAndTouchThePetAndEverySceneComesUp) {
    const app::Monkey::Result r = run(11, 600);
    ASSERT_TRUE(r.passed) << r.failure;
    EXPECT_EQ(r.eventsRun, 600);
    // Two buttons covering 3% of the screen would get a handful of random taps; aimed, dozens.
    EXPECT_GE(tally()["play"] + tally()["shop"], 30);
    EXPECT_GT(tally()["play"], 0);
    EXPECT_GT(tally()["shop"], 0);
    EXPECT_GE(tally()["touch Pet"], 10);
    EXPECT_GT(r.targetedEvents, 150);
    for (const char* scene : {"Menu", "Room", "Yard"}) EXPECT_GT(r.sceneEntries.count(scene), 0u) << scene;
    EXPECT_GT(r.frames, 600 * 3);  // one event every few frames
    for (const char* kind : {"tap", "double-tap", "long-hold", "drag", "back", "idle", "scene"})
        EXPECT_GT(r.kindCounts.count(kind), 0u) << kind;
}

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const app::Monkey::Result a = run(5, 300);
    const auto seenA = tally();
    tally().clear();
    const app::Monkey::Result b = run(5, 300);
    const auto seenB = tally();
    const app::Monkey::Result c = run(6, 300);
    ASSERT_TRUE(a.passed && b.passed && c.passed);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.kindCounts, b.kindCounts);
    EXPECT_EQ(seenA, seenB);
    EXPECT_NE(a.digest, c.digest);
}

TEST_F(MonkeyTest, AnErrorInACallbackStopsTheRunAtThatEvent) {
    menu(true);
    const app::Monkey::Result r = run(3, 5000);
    ASSERT_FALSE(r.passed);
    EXPECT_NE(r.failure.find("Tally on Counter failed in Explode: the trap went off"), std::string::npos)
        << r.failure;
    EXPECT_LT(r.eventsRun, 5000);
    // The same seed stops at the same event.
    const app::Monkey::Result again = run(3, 5000);
    EXPECT_EQ(again.eventsRun, r.eventsRun);
    EXPECT_EQ(again.failure, r.failure);
}

TEST_F(MonkeyTest, AGameThatQuitsIsStartedAgainAndTheRunGoesOn) {
    menu(false, true);
    const app::Monkey::Result r = run(8, 400);
    ASSERT_TRUE(r.passed) << r.failure;
    EXPECT_EQ(r.eventsRun, 400);
    EXPECT_GT(r.relaunches, 0);
}

// The grown-up check takes every press while it is up; the monkey gets out by its close button or
// the back key (its holds are too short to pass), and goes on playing.
TEST_F(MonkeyTest, TheMonkeyGetsOutOfTheGrownUpCheckAndPlaysOn) {
    menu(false, false, false, true);
    const app::Monkey::Result r = run(4, 1500);
    ASSERT_TRUE(r.passed) << r.failure;
    EXPECT_GE(tally()["check"], 3) << "asked, left and asked again";
    EXPECT_GT(tally()["play"] + tally()["shop"], 0);
    EXPECT_EQ(ph::GrownUpCheck::current(), nullptr);
}

TEST_F(MonkeyTest, AnErrorAsTheGameClosesFailsTheRun) {
    menu(false, false, true);
    const app::Monkey::Result r = run(2, 1);
    ASSERT_EQ(r.kindCounts.count("scene"), 0u);  // the menu is still up when the run ends
    EXPECT_EQ(r.eventsRun, 1);
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.failure.find("failed in onDestroy: the counter would not close"), std::string::npos) << r.failure;
}

TEST_F(MonkeyTest, ContentThatFailsAtStartFailsTheRun) {
    write("scenes/Menu.json", {{"objects", {object("Broken", {0, 0}, {component("NoSuchType")})}}});
    const app::Monkey::Result r = run(1, 100);
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.failure.find("NoSuchType"), std::string::npos) << r.failure;
    EXPECT_EQ(r.eventsRun, 0);
}

}  // namespace
