// Press, drag and release on colliders through the main camera, and the points '@' taps aim at.
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/touch/ColliderTouch.h"
#include "platform/render/Camera.h"
#include "support/ContactProbe.h"
#include "support/TestGame.h"

using test::component;
using test::ContactProbe;
using test::object;

namespace {

// Stands in for a widget on top: it takes every press before the colliders see it (the widget
// toolkit does this in its own pointer dispatch, which runs before the physics service's).
class WidgetStandIn : public ph::Behaviour {
public:
    // Marks the press as taken wherever it lands; the widget's position plays no part.
    void fixedUpdate() override {
        if (ph::Input::getMouseButtonDown(0)) ph::Input::get().setPressTaken(true);
    }
};

// A behaviour with no touch callbacks (data on a decoration, a foam spot's marker).
class Inert : public ph::Behaviour {};
// Answers only the release, through a class that answers nothing itself.
class ReleaseOnly : public Inert {
public:
    // The body may be empty: that the class overrides the callback is what counts, not what the
    // override does.
    void onMouseUp() override {}
};
// Adds nothing of its own, so it tells whether an inherited override is found.
class DerivedProbe : public ContactProbe {};

// These are checked while compiling, so a wrong answer stops the build before any test runs.
static_assert(ph::overridesTouchCallbacks<ContactProbe>());
static_assert(ph::overridesTouchCallbacks<DerivedProbe>(), "an override above the type counts");
static_assert(ph::overridesTouchCallbacks<ReleaseOnly>());
static_assert(!ph::overridesTouchCallbacks<Inert>());
static_assert(!ph::overridesTouchCallbacks<ph::Behaviour>());
static_assert(!ph::overridesTouchCallbacks<ph::BoxCollider>());

class ColliderTouchTest : public ::testing::Test {
protected:
    // The scenes name their components as strings, so the types have to be registered before a
    // test loads its scene. The game itself already exists by then, being a member of the fixture.
    void SetUp() override {
        test::registerContactProbe();
        ph::ComponentRegistry::global().add<WidgetStandIn>("WidgetStandIn");
        ph::ComponentRegistry::global().add<Inert>("Inert");
        ph::ComponentRegistry::global().add<ReleaseOnly>("ReleaseOnly");
    }
    // Describes a component that is part of the object but starts disabled.
    static ph::Value switchedOff(const std::string& type) {
        ph::Value c = component(type);
        c["enabled"] = false;
        return c;
    }
    bool takenByObject() { return ph::Input::get().pressTakenByObject(); }
    // The collider is what a press hits; the probe beside it records the callbacks that follow.
    static ph::Value box(const std::string& name, glm::vec3 pos) {
        return object(name, pos, {component("BoxCollider"), component("ContactProbe")});
    }
    // Goes through the main camera, so a scene with a camera has to be loaded first. The depth is
    // dropped.
    glm::vec2 screenOf(glm::vec3 world) { return glm::vec2(ph::Camera::main()->worldToScreenPoint(world)); }
    // The callbacks received by the named object's probe since the scene was loaded, oldest first.
    // Tests that touch an object twice therefore see both touches in one list.
    std::vector<std::string> kinds(const std::string& name) {
        std::vector<std::string> out;
        for (auto& e : g.component<ContactProbe>(name)->events) out.push_back(e.kind);
        return out;
    }
    // Built through a lambda because the frame rate must be set before the game is constructed. At
    // 50 frames a second one step is 0.02 s.
    test::TestGame g{[] {
        test::TestGame::Options o;
        o.fps = 50.0f;
        return o;
    }()};
};

TEST_F(ColliderTouchTest, PressDragAndReleaseGoToTheColliderPressed) {
    g.loadScene({{"objects", {test::mainCamera(), box("Soap", {-2, 0, 0}), box("Towel", {2, 0, 0})}}});
    g.step();
    // Four moves give four "drag" events. The release happens over the towel, yet the "up" goes to
    // the soap, where the press began.
    g.drag(screenOf({-2, 0, 0}), screenOf({2, 0, 0}), 4);  // ends over the towel
    using V = std::vector<std::string>;
    EXPECT_EQ(kinds("Soap"), (V{"down", "drag", "drag", "drag", "drag", "up"}));
    EXPECT_TRUE(kinds("Towel").empty());
    g.tap(screenOf({0, 3, 0}));  // nothing there
    // Still the 1 + 4 + 1 events of the drag: a press on nothing does not go to the object pressed
    // last.
    EXPECT_EQ(kinds("Soap").size(), 6u);
}

TEST_F(ColliderTouchTest, APressTakenByAWidgetOrMadeWhileBlockedReachesNoCollider) {
    ph::Value widget = object("Button", {0, 0, 0}, {component("WidgetStandIn")});
    g.loadScene({{"objects", {test::mainCamera(), box("Soap", {0, 0, 0}), widget}}});
    g.step();
    // Moves only 5 pixels from the soap's middle, so the missing events are due to the widget and
    // not to a miss.
    g.drag(screenOf({0, 0, 0}), screenOf({0, 0, 0}) + glm::vec2(5, 0), 2);
    EXPECT_TRUE(kinds("Soap").empty());

    g.find("Button")->setActive(false);
    ph::Input::get().setBlocked(true);
    g.tap(screenOf({0, 0, 0}));
    EXPECT_TRUE(kinds("Soap").empty());
    ph::Input::get().setBlocked(false);
    // The same tap now arrives, which shows that the object could be hit all along.
    g.tap(screenOf({0, 0, 0}));
    EXPECT_EQ(kinds("Soap"), (std::vector<std::string>{"down", "up"}));
}

TEST_F(ColliderTouchTest, APressOnAnObjectThatAnswersTouchesIsItsWholePress) {
    // One object's components and whether its press should count as taken by an object. The answer
    // has to stay the same from the press through the drag to the release.
    struct Case {
        const char* what;
        ph::Value components;
        bool taken;
    };
    const Case cases[] = {
        {"a tool with touch callbacks", {component("BoxCollider"), component("ContactProbe")}, true},
        {"only a release callback", {component("BoxCollider"), component("ReleaseOnly")}, true},
        {"a behaviour without touch callbacks", {component("BoxCollider"), component("Inert")}, false},
        {"a bare collider", {component("BoxCollider")}, false},
        {"a switched-off tool", {component("BoxCollider"), switchedOff("ContactProbe")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads its own scene with a single object, always in the same place, so only
        // the components differ.
        g.loadScene({{"objects", {test::mainCamera(), object("Thing", {0, 0, 0}, c.components)}}});
        g.step();
        const glm::vec2 p = screenOf({0, 0, 0});
        g.press(p);
        g.step();
        EXPECT_EQ(takenByObject(), c.taken) << "at the press";
        g.move(p + glm::vec2(200, 0));  // off the object: still its press
        g.step(2);
        EXPECT_EQ(takenByObject(), c.taken) << "while dragged";
        g.release();
        g.step();
        EXPECT_EQ(takenByObject(), c.taken) << "on the release frame, for handlers after the dispatch";
        // Lands on empty space. A flag left over from the press before would show here in the
        // cases that were taken.
        g.tap(p + glm::vec2(200, 0));  // the next press, on nothing, is nobody's
        EXPECT_FALSE(takenByObject());
    }
}

TEST_F(ColliderTouchTest, HiddenCollidersInFrontTakeNoPress) {
    // A hidden tool in front of a decoration: the press goes through to the decoration, untaken.
    ph::Value tool = object("Tool", {0, 0, -2}, {component("BoxCollider"), component("ContactProbe")});
    // The tool's smaller z puts it nearer to the camera, on the same line of sight as the wall.
    g.loadScene({{"objects", {test::mainCamera(), tool, box("Wall", {0, 0, 0})}}});
    g.step();
    const glm::vec2 p = screenOf({0, 0, 0});
    g.press(p);
    g.step();
    EXPECT_TRUE(takenByObject()) << "the tool, shown, takes it";
    g.release();
    g.step();
    g.find("Tool")->setActive(false);
    // The wall's probe answers touches too, so left on it would take the press itself. Switched
    // off, it leaves a collider that can still be hit but takes nothing.
    g.find("Wall")->getComponent<ContactProbe>()->setEnabled(false);
    g.press(p);
    g.step();
    EXPECT_FALSE(takenByObject());
    // Without this check the test would also pass if the press had hit nothing at all.
    EXPECT_EQ(ph::ColliderTouch::pick(p), g.find("Wall")->getComponent<ph::Collider>()) << "it went through";
    g.release();
    g.step();
}

TEST_F(ColliderTouchTest, AWidgetPressIsNotAnObjectPress) {
    ph::Value widget = object("Button", {0, 0, 0}, {component("WidgetStandIn")});
    g.loadScene({{"objects", {test::mainCamera(), box("Soap", {0, 0, 0}), widget}}});
    g.step();
    g.press(screenOf({0, 0, 0}));
    g.step();
    // The two flags are separate: a widget sets the first and leaves the second alone, even with
    // an object that answers touches right under the finger.
    EXPECT_TRUE(ph::Input::get().pressTaken());
    EXPECT_FALSE(takenByObject());
    g.release();
    g.step();
}

TEST_F(ColliderTouchTest, ThreeDimensionalCollidersComeBeforeTwoDimensionalOnes) {
    // At z = -5 the sprite is nearer than the cube at 0, so distance alone would give it the
    // press.
    ph::Value sprite = object("Sprite", {0, 0, -5}, {component("BoxCollider2D"), component("ContactProbe")});
    ph::Value star = object("Star", {0, 3, 1}, {component("CircleCollider2D"), component("ContactProbe")});
    g.loadScene({{"objects", {test::mainCamera(), box("Cube", {0, 0, 0}), sprite, star}}});
    g.step();
    g.tap(screenOf({0, 0, 0}));
    EXPECT_EQ(kinds("Cube"), (std::vector<std::string>{"down", "up"})) << "though the sprite is nearer";
    EXPECT_TRUE(kinds("Sprite").empty());
    // The star has no 3D collider in front of it, so the press gets as far as the 2D ones.
    g.tap(screenOf({0, 3, 1}));
    EXPECT_EQ(kinds("Star"), (std::vector<std::string>{"down", "up"}));
}

TEST_F(ColliderTouchTest, ScreenPointAimsPastWhatHidesPartOfTheCollider) {
    // The eye covers the middle of the head; a third sphere hides wholly behind the head.
    ph::Value head = object("Head", {0, 0, 0}, {component("SphereCollider", {{"radius", 1.0f}}), component("ContactProbe")});
    // Reaches from z = -1.7 to -0.9, so it stands out of the head, whose front is at z = -1, and
    // is hit first along the middle line.
    ph::Value eye = object("Eye", {0, 0, -1.3f}, {component("SphereCollider", {{"radius", 0.4f}}), component("ContactProbe")});
    // Spans z = 1.7 to 2.3, past the head's back at z = 1, and is much smaller than the head, so
    // no part of it shows.
    ph::Value hidden = object("Hidden", {0, 0, 2}, {component("SphereCollider", {{"radius", 0.3f}})});
    g.loadScene({{"objects", {test::mainCamera(), head, eye, hidden}}});
    g.step();
    const glm::vec2 p = g.pointOf("Head");
    EXPECT_EQ(ph::ColliderTouch::pick(p), g.find("Head")->getComponent<ph::Collider>());
    // The head's middle projects onto the eye's, so a point well away from there proves that
    // another part of the head was chosen.
    EXPECT_GT(glm::length(p - screenOf({0, 0, -1.3f})), 10.0f) << "not the eye's middle";
    g.tap("Head");
    EXPECT_EQ(kinds("Head"), (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(kinds("Eye").empty());
    g.tap("Eye");
    EXPECT_EQ(kinds("Eye"), (std::vector<std::string>{"down", "up"}));
    // With no visible spot to aim at, the result is empty rather than a point that would hit
    // something else.
    EXPECT_FALSE(g.find("Hidden")->getComponent<ph::Collider>()->screenPoint().has_value());
    // A disabled collider takes no presses, so it has no point either, although nothing else about
    // the head has changed.
    g.find("Head")->getComponent<ph::Collider>()->setEnabled(false);
    EXPECT_FALSE(g.find("Head")->getComponent<ph::Collider>()->screenPoint().has_value());
}

TEST_F(ColliderTouchTest, ScreenPointOfA2DCollider) {
    ph::Value nest = object("Nest", {1, -2, 1}, {component("BoxCollider2D", {{"size", {2, 1}}}), component("ContactProbe")});
    g.loadScene({{"objects", {test::mainCamera(true), nest}}});
    g.step();
    const auto p = g.find("Nest")->getComponent<ph::Collider2D>()->screenPoint();
    ASSERT_TRUE(p.has_value());
    const glm::vec3 world = ph::Camera::main()->screenToWorldPoint({p->x, p->y, 11.0f});
    // The tolerances are half the box's size of 2 by 1, so any point on it passes: x from 0 to 2
    // and y from -2.5 to -1.5.
    EXPECT_NEAR(world.x, 1.0f, 1.0f);
    EXPECT_NEAR(world.y, -2.0f, 0.5f);
    g.tap("Nest");
    EXPECT_EQ(kinds("Nest"), (std::vector<std::string>{"down", "up"}));
}

}  // namespace
