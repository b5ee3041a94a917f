// Contact and trigger callbacks delivered after the fixed steps, in 3D and 2D.
#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/ContactProbe.h"
#include "support/TestGame.h"

using test::component;
using test::ContactProbe;
using test::object;

namespace {

// Scenes of bodies, colliders and ContactProbe components are run for a set time, and the events
// the probes recorded are then compared with what the motion should have caused. Probes sort
// events by kind, such as enter, stay, trigger and trigger2D, and keep the other object's name,
// velocity and contacts. The frame rate gives one physics step a frame, so frame counts can stand
// for step counts. Heights and times in the tests follow from free fall under 9.81, so changing a
// start position or a size means working out the waits again.
class PhysicsServiceTest : public ::testing::Test {
protected:
    // Runs after g has been built but before a test loads its scene, which is when the name
    // "ContactProbe" has to be known.
    void SetUp() override { test::registerContactProbe(); }
    // At 50 frames a second a frame lasts 0.02 s, the length of a fixed step. It is static so that
    // the initialiser of g can call it.
    static test::TestGame::Options oneStepAFrame() {
        test::TestGame::Options o;
        o.fps = 50.0f;
        return o;
    }
    static ph::Value probe(ph::Value fields = ph::Value::object()) { return component("ContactProbe", fields); }
    // A collider without a Rigidbody, so it stays put. The probe comes second in the component
    // list, and a test below reaches it by that index.
    static ph::Value staticBox(const std::string& name, glm::vec3 pos, glm::vec3 size) {
        return object(name, pos, {component("BoxCollider", {{"size", test::vec(size)}}), probe()});
    }
    test::TestGame g{oneStepAFrame()};
};

// The floor's top is at 0.5 and the ball comes to rest with its centre at 1.0. It falls 2 units,
// which takes about 0.64 s, so most of the 2 s is spent resting.
TEST_F(PhysicsServiceTest, FallingBodyEntersOnceThenStaysWithContactsOnTheBoxTop) {
    g.loadScene({{"objects",
                  {staticBox("Floor", {0, 0, 0}, {10, 1, 10}),
                   object("Ball", {0, 3, 0}, {component("Rigidbody"), component("SphereCollider"), probe()})}}});
    g.advance(2.0f);
    auto* ball = g.component<ContactProbe>("Ball");
    auto* floor = g.component<ContactProbe>("Floor");
    ASSERT_EQ(ball->count("enter"), 1);
    EXPECT_EQ(floor->count("enter"), 1);
    EXPECT_EQ(ball->of("enter")[0]->other, "Floor");
    EXPECT_FALSE(ball->of("enter")[0]->otherHasBody);
    EXPECT_TRUE(floor->of("enter")[0]->otherHasBody);
    // It lands after about 0.7 s and rests: a stay every step from then on.
    const uint64_t landed = ball->of("enter")[0]->frame;
    // The landing frame gives the enter and each later frame one stay: landing in frame 33 with
    // the count now at 100 would mean 67 stays.
    EXPECT_EQ(ball->count("stay"), static_cast<int>(ph::Time::frameCount() - landed));
    for (const ContactProbe::Event* e : ball->of("stay")) {
        ASSERT_FALSE(e->contacts.empty());
        for (const ph::ContactPoint& c : e->contacts) {
            EXPECT_NEAR(c.point.y, 0.5f, 0.05f);  // the landing step sinks in a little
            EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
        }
    }
    // Each side gets the normal pointing towards itself, so the floor sees the opposite sign from
    // the ball.
    EXPECT_NEAR(floor->of("stay").back()->contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(g.find("Ball")->transform().position().y, 1.0f, 0.02f);
}

TEST(PhysicsServiceToolTest, ToolMovedByTheFingerTouchesStaticBoxes) {
    test::registerContactProbe();
    auto probe = [](ph::Value fields = ph::Value::object()) { return component("ContactProbe", fields); };
    auto staticBox = [&](const std::string& name, glm::vec3 pos, glm::vec3 size) {
        return object(name, pos, {component("BoxCollider", {{"size", test::vec(size)}}), probe()});
    };
    test::TestGame::Options oneStepAFrame;
    oneStepAFrame.fps = 50.0f;
    // A kinematic body and a plain collider, both moved by code across two static boxes.
    const ph::Value kinematic = component("Rigidbody", {{"isKinematic", true}});
    // Both passes must give the same callbacks. Each builds its own game, so the probes start
    // without events from the pass before.
    for (bool withBody : {true, false}) {
        test::TestGame game(oneStepAFrame);
        ph::Value tool = object("Soap", {-6, 0, 0}, {component("BoxCollider"), probe()});
        if (withBody) tool["components"].push_back(kinematic);
        // The spots reach to z 0.5 and the wall starts at z 0.4, so they overlap by 0.1 from the
        // beginning. That makes the check on Spot A's events below mean something.
        game.loadScene({{"objects", {staticBox("Spot A", {-1, 0, 0}, {1, 1, 1}), staticBox("Spot B", {1, 0, 0}, {1, 1, 1}),
                                     staticBox("Wall", {0, 0, 0.9f}, {4, 1, 1}), tool}}});
        ph::Transform& t = game.find("Soap")->transform();
        // Moves from x -6 to x 6 in steps of 0.2. A box 1 wide takes at least five steps to cross,
        // so no contact is skipped and stays can build up.
        for (int i = 0; i <= 60; ++i) {
            t.setPosition({-6.0f + 0.2f * static_cast<float>(i), 0, 0});
            game.step();
        }
        auto* soap = game.component<ContactProbe>("Soap");
        EXPECT_EQ(game.component<ContactProbe>("Spot A")->count("enter"), 1) << withBody;
        EXPECT_EQ(game.component<ContactProbe>("Spot B")->count("enter"), 1) << withBody;
        EXPECT_GT(soap->count("stay"), 3) << withBody;
        EXPECT_EQ(game.component<ContactProbe>("Wall")->count("enter"), 1) << "the wall overlaps the soap's path";
        // The spot and the wall touch each other, but neither moves: nothing between them.
        for (const auto& e : game.component<ContactProbe>("Spot A")->events) EXPECT_EQ(e.other, "Soap");
        EXPECT_EQ(game.find("Spot A")->transform().position(), glm::vec3(-1, 0, 0)) << "static boxes are not pushed";
    }
}

// The sponge's probe disables the collider it enters. The sponge then moves on through the same
// place up to x 1, so without the switch-off there would be stays to count.
TEST_F(PhysicsServiceTest, ColliderSwitchedOffInACallbackStopsAtTheNextStep) {
    g.loadScene({{"objects", {staticBox("Paste", {0, 0, 0}, {1, 1, 1}),
                              object("Sponge", {-3, 0, 0},
                                     {component("BoxCollider"), component("Rigidbody", {{"isKinematic", true}}),
                                      probe({{"disableOtherOnEnter", true}})})}}});
    ph::Transform& t = g.find("Sponge")->transform();
    for (int i = 0; i <= 20; ++i) {
        t.setPosition({-3.0f + 0.2f * static_cast<float>(i), 0, 0});
        g.step();
    }
    auto* sponge = g.component<ContactProbe>("Sponge");
    EXPECT_EQ(sponge->count("enter"), 1);
    EXPECT_EQ(sponge->count("stay"), 0);
    EXPECT_FALSE(g.find("Paste")->getComponent<ph::Collider>()->enabled());
    EXPECT_EQ(g.errorCount(), 0u);
}

TEST_F(PhysicsServiceTest, BodyFallingThroughATriggerEntersItOnce) {
    ph::Value zone = object("Zone", {0, 0, 0}, {component("BoxCollider", {{"size", test::vec({4, 1, 4})}, {"isTrigger", true}}),
                                                probe()});
    g.loadScene({{"objects", {zone, object("Ball", {0, 3, 0}, {component("Rigidbody"), component("SphereCollider"), probe()})}}});
    // Unhindered, the ball falls about 19.6 units in 2 s, from 3 to about -16.6, far below the
    // limit of -5 checked at the end.
    g.advance(2.0f);
    auto* z = g.component<ContactProbe>("Zone");
    ASSERT_EQ(z->count("trigger"), 1);
    EXPECT_EQ(z->of("trigger")[0]->other, "Ball");
    EXPECT_LT(z->of("trigger")[0]->otherVelocity.y, 0.0f);
    EXPECT_EQ(g.component<ContactProbe>("Ball")->count("trigger"), 1);
    EXPECT_EQ(z->count("enter"), 0);
    EXPECT_LT(g.find("Ball")->transform().position().y, -5.0f) << "triggers let bodies pass";
}

TEST_F(PhysicsServiceTest, ObjectsDestroyedInCallbacksOrWithTheirSceneLeaveNothingBehind) {
    ph::Value floor = staticBox("Floor", {0, 0, 0}, {10, 1, 10});
    // Index 1 is the probe, which staticBox puts after the collider. Changing the order there
    // would put this flag on the box instead.
    floor["components"][1]["fields"]["destroyOtherOnEnter"] = true;
    // The body and the probe sit on the root while the shapes are on the children. This tells
    // apart the object that owns the collider from the one that owns the body.
    ph::Value pet = object("Pet", {3, 3, 0}, {component("Rigidbody"), probe()}, 0,
                           {object("Head", {0, 1, 0}, {component("SphereCollider")}),
                            object("Belly", {0, 0, 0}, {component("BoxCollider")})});
    // The same kind of destruction in 2D, run in the same scene so that both kinds of physics
    // remove objects during their callbacks.
    ph::Value nest = object("Nest", {0, 0, 1}, {component("BoxCollider2D", {{"size", {4, 1}}, {"isTrigger", true}}),
                                                probe({{"destroyOtherOnEnter", true}})});
    g.loadScene({{"objects", {floor, pet, nest, object("Ball", {0, 3, 0}, {component("Rigidbody"), component("SphereCollider")}),
                              object("Fairy", {0, 3, 1}, {component("Rigidbody2D"), component("CircleCollider2D")})}}});
    g.advance(1.0f);
    EXPECT_EQ(g.find("Ball"), nullptr) << "the floor destroyed it";
    EXPECT_EQ(g.find("Fairy"), nullptr) << "the nest destroyed it";
    EXPECT_EQ(g.world().findByPath("Pet/Belly"), nullptr) << "the part that touched the floor";
    EXPECT_NE(g.find("Pet"), nullptr) << "the collision names the collider's object, not its body's";
    EXPECT_EQ(g.errorCount(), 0u);

    // A body losing one of its shapes keeps the other; switched off and on it goes on falling.
    g.loadScene({{"objects", {pet, staticBox("Shelf", {3, -20, 0}, {2, 1, 2})}}});
    g.step();
    g.world().destroy(*g.find("Pet/Head"));
    g.step();
    // The head was at height 4, one above the pet's start at 3. With its shape gone the ray finds
    // nothing there.
    EXPECT_FALSE(ph::Physics::raycast(ph::Ray{{3, 4, -5}, {0, 0, 1}}, 100.0f));
    // The height is read from the transform because the body has already begun to fall.
    EXPECT_TRUE(ph::Physics::raycast(ph::Ray{{3, g.find("Pet")->transform().position().y, -5}, {0, 0, 1}}, 100.0f));
    auto* rb = g.component<ph::Rigidbody>("Pet");
    // Compared exactly below: with no step applied to the body, not even rounding may change its
    // velocity.
    const float vy = rb->velocity().y;
    rb->setEnabled(false);
    g.step(3);
    EXPECT_EQ(rb->velocity().y, vy) << "a body switched off holds still";
    rb->setEnabled(true);
    g.step();
    EXPECT_LT(rb->velocity().y, vy);
    // The belly's underside starts near 2.5 and the shelf's top is at -19.5. Falling 22 units
    // takes about 2.1 s, so 3 s is enough to land.
    g.advance(3.0f);
    EXPECT_EQ(g.component<ContactProbe>("Pet")->count("enter"), 1) << "landed on the shelf";
    // Replaces the scene while the pet still rests on the shelf, so a live contact goes away
    // together with both of its objects.
    g.loadScene({{"objects", {staticBox("Other", {0, 0, 0}, {1, 1, 1})}}});
    g.step(5);
    EXPECT_EQ(g.errorCount(), 0u);
}

// ---- 2D

ph::Value trigger2D(const std::string& name, glm::vec3 pos) {
    // Four wide and one high, so its edges lie 0.5 above and below the given position.
    return object(name, pos, {component("BoxCollider2D", {{"size", {4, 1}}, {"isTrigger", true}}), component("ContactProbe")});
}

ph::Value body2D(const std::string& name, glm::vec3 pos, ph::Value fields = ph::Value::object()) {
    return object(name, pos, {component("Rigidbody2D", fields), component("CircleCollider2D", {{"radius", 0.25f}})});
}

TEST_F(PhysicsServiceTest, BodyFallingOrRisingThroughA2DTriggerEntersOnceWithItsVelocity) {
    g.loadScene({{"objects", {trigger2D("Nest", {0, 0, 1}), body2D("Fairy", {0, 3, 1})}}});
    g.advance(1.5f);
    auto* nest = g.component<ContactProbe>("Nest");
    ASSERT_EQ(nest->count("trigger2D"), 1);
    EXPECT_EQ(nest->of("trigger2D")[0]->other, "Fairy");
    EXPECT_LT(nest->of("trigger2D")[0]->otherVelocity2D.y, 0.0f) << "falling";
    EXPECT_LT(g.find("Fairy")->transform().position().y, -1.0f);

    // Thrown up from below, it passes through rising (the game decides by the velocity).
    auto* rb = g.component<ph::Rigidbody2D>("Fairy");
    // The fairy is put back below the trigger, having left it, so coming in again counts as a
    // second entry.
    g.find("Fairy")->transform().setPosition({0, -2, 1});
    rb->setVelocity({0, 10});
    // From -2 at speed 10 it reaches about -2 + 4 - 0.78 = 1.2 after 0.4 s, above the nest and
    // still rising.
    g.advance(0.4f);
    ASSERT_EQ(nest->count("trigger2D"), 2);
    EXPECT_GT(nest->of("trigger2D")[1]->otherVelocity2D.y, 0.0f) << "rising";
    EXPECT_GT(g.find("Fairy")->transform().position().y, 0.5f);
}

TEST_F(PhysicsServiceTest, Kinematic2DBodyRestsInAMovingParentAndTheExitZoneFollowsItsObject) {
    ph::Value nest = trigger2D("Nest", {0, 0, 1});
    g.loadScene({{"objects", {nest, body2D("Fairy", {0, 3, 1}), trigger2D("Exit", {0, -20, 1})}}});
    // The circle touches the nest's top edge after falling 2.25 units, at about 0.68 s, so at 0.8
    // s it has just gone in.
    g.advance(0.8f);
    ASSERT_EQ(g.component<ContactProbe>("Nest")->count("trigger2D"), 1);
    // Caught: kinematic, parented to the nest, which swings to the side.
    ph::GameObject* fairy = g.find("Fairy");
    auto* rb = fairy->getComponent<ph::Rigidbody2D>();
    rb->setKinematic(true);
    EXPECT_EQ(rb->velocity(), glm::vec2(0.0f)) << "made kinematic, it hangs";
    fairy->setParent(g.find("Nest"));
    fairy->transform().setLocalPosition({0, 0.5f, 0});
    for (int i = 1; i <= 20; ++i) {
        g.find("Nest")->transform().setPosition({0.1f * static_cast<float>(i), 0, 1});
        g.step();
    }
    // The nest ends at x 2.0 and the fairy's local offset is (0, 0.5), so the body must report
    // (2.0, 0.5) though only its parent was moved.
    EXPECT_NEAR(rb->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-4f);
    // An exact comparison: writing the body's world position back through the parent could leave
    // rounding in the local one.
    EXPECT_EQ(fairy->transform().localPosition(), glm::vec3(0, 0.5f, 0)) << "resting: nothing written back";

    // Dynamic again, it falls; the exit zone is moved up under it by code and catches it.
    rb->setKinematic(false);
    fairy->setParent(nullptr);
    g.find("Exit")->transform().setPosition({2, -3, 1});
    // The fairy falls about 11 units from 0.5, to around -10.5. That passes the zone's new place
    // at -3 but not its old one at -20, so an entry proves that the move was followed.
    g.advance(1.5f);
    auto* exit = g.component<ContactProbe>("Exit");
    ASSERT_EQ(exit->count("trigger2D"), 1);
    EXPECT_LT(exit->of("trigger2D")[0]->otherVelocity2D.y, 0.0f);
}

TEST_F(PhysicsServiceTest, AddForce2DActsDuringTheNextStepOnly) {
    g.loadScene({{"objects", {body2D("Fairy", {0, 0, 1}, {{"gravityScale", 0}, {"mass", 2}})}}});
    g.step();
    auto* rb = g.component<ph::Rigidbody2D>("Fairy");
    // Velocity changes by force / mass * step: 100 / 2 * 0.02 = 1.0 across and 50 / 2 * 0.02 = 0.5
    // up. Gravity is off so that nothing else adds to it.
    rb->addForce({100, 50});
    g.step();
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-5f);
    // If the force stayed on, three more steps would bring the speed across to 4.0.
    g.step(3);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    rb->setGravityScale(1.3f);
    g.step();
    // One step of gravity at scale 1.3 takes off about 0.255, leaving about 0.245.
    EXPECT_NEAR(rb->velocity().y, 0.5f - 9.81f * 1.3f * 0.02f, 1e-4f);
}

}  // namespace
