// Forces, constraints and following the object, one fixed step per frame (50 frames a second).
#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/physics/Rigidbody.h"
#include "support/ContactProbe.h"
#include "support/TestGame.h"

using test::component;
using test::object;

namespace {

test::TestGame::Options oneStepAFrame() {
    test::TestGame::Options o;
    o.fps = 50.0f;
    return o;
}

// The extra fields are merged last, so they win over the mass and gravity given here. With gravity
// off, a change of velocity can come only from what the test does.
ph::Value floatingBody(float mass, ph::Value extra = ph::Value::object()) {
    ph::Value fields = {{"mass", mass}, {"useGravity", false}};
    fields.update(extra);
    return object("Body", {0, 0, 0}, {component("Rigidbody", fields), component("SphereCollider")});
}

TEST(RigidbodyTest, AddForceActsForOneStepAccordingToItsMode) {
    struct Case {
        ph::ForceMode mode;
        glm::vec3 expectedDv;
    } cases[] = {
        {ph::ForceMode::Force, {0.1f, 0.0f, 0.04f}},      // F * 0.02 / 2
        {ph::ForceMode::Acceleration, {0.2f, 0.0f, 0.08f}},
        {ph::ForceMode::Impulse, {5.0f, 0.0f, 2.0f}},     // F / 2
        {ph::ForceMode::VelocityChange, {10.0f, 0.0f, 4.0f}},
    };
    // Each mode gets its own game, so no velocity is carried from one case to the next.
    for (const Case& c : cases) {
        test::TestGame g(oneStepAFrame());
        g.loadScene({{"objects", {floatingBody(2.0f)}}});
        g.step();
        auto* rb = g.component<ph::Rigidbody>("Body");
        rb->addForce({10, 0, 4}, c.mode);
        EXPECT_EQ(rb->velocity(), glm::vec3(0.0f)) << "nothing happens before the step";
        g.step();
        const glm::vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expectedDv.x, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(v.z, c.expectedDv.z, 1e-5f) << static_cast<int>(c.mode);
        // If the force were kept, the Force case would read 0.4 after these three steps instead of
        // 0.1.
        g.step(3);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv.x, 1e-5f) << "the force does not act again";
    }
}

TEST(RigidbodyTest, TrampolineForceLaunchesAMassOfOneAtAboutTwelve) {
    test::TestGame g(oneStepAFrame());
    g.loadScene({{"objects", {object("Pet", {0, 0, 0}, {component("Rigidbody"), component("BoxCollider")})}}});
    g.step();
    auto* rb = g.component<ph::Rigidbody>("Pet");
    const float before = rb->velocity().y;
    rb->addForce({0, 600, 0});
    g.step();
    // 600 * 0.02 / 1 gives 12, and gravity takes 0.1962 in the same step, so the gain is 11.8038.
    EXPECT_NEAR(rb->velocity().y - before, 12.0f - 9.81f * 0.02f, 1e-4f);
    EXPECT_GT(g.find("Pet")->transform().position().y, 0.2f) << "the pose is written back";
}

TEST(RigidbodyTest, FrozenAxesHoldUnderASidewaysPush) {
    test::TestGame g(oneStepAFrame());
    ph::Value body = object("Body", {1, 5, 2},
                            {component("Rigidbody", {{"constraints", {"FreezePositionX", "FreezePositionZ",
                                                                      "FreezeRotation"}}}),
                             component("BoxCollider")});
    // The start angle is not zero, so a rotation that was reset instead of held would show.
    body["rotation"] = test::vec({0, 30, 0});
    g.loadScene({{"objects", {body}}});
    g.step();
    auto* rb = g.component<ph::Rigidbody>("Body");
    const ph::Transform& t = g.find("Body")->transform();
    const glm::quat startRotation = t.rotation();
    // A force lasts one step, so the pushes and the spin are given again before each of the ten
    // steps.
    for (int i = 0; i < 10; ++i) {
        rb->addForce({500, 0, -300});
        rb->addForce({50, 0, 0}, ph::ForceMode::Impulse);
        rb->setAngularVelocity({3, 1, 2});
        g.step();
    }
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_EQ(t.position().z, 2.0f);
    EXPECT_LT(t.position().y, 4.9f) << "it still falls";
    EXPECT_EQ(rb->velocity().x, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(glm::abs(glm::dot(t.rotation(), startRotation)), 1.0f, 1e-6f);
    EXPECT_NEAR(t.eulerAngles().y, 30.0f, 1e-3f);
}

TEST(RigidbodyTest, CodeMovesTeleportKeepingVelocityAndKinematicBodiesFollow) {
    test::TestGame g(oneStepAFrame());
    g.loadScene({{"objects",
                  {floatingBody(1.0f),
                   object("Tool", {0, 5, 0}, {component("Rigidbody", {{"isKinematic", true}}), component("BoxCollider")})}}});
    g.step();
    auto* rb = g.component<ph::Rigidbody>("Body");
    rb->setVelocity({1, 0, 0});
    g.step();
    g.find("Body")->transform().setPosition({10, 0, 0});
    g.step();
    // The body goes on from the new place: 10 + 1 * 0.02 = 10.02.
    EXPECT_NEAR(g.find("Body")->transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);

    g.find("Tool")->transform().setPosition({0, 7, 0});
    g.step();
    EXPECT_EQ(g.find("Tool")->transform().position(), glm::vec3(0, 7, 0)) << "kinematic bodies are not moved by physics";
    // A move of 2 units within 0.02 s is 100 units a second.
    EXPECT_NEAR(g.component<ph::Rigidbody>("Tool")->velocity().y, 100.0f, 1e-2f) << "its velocity is its move over the step";
    g.step();
    EXPECT_EQ(g.component<ph::Rigidbody>("Tool")->velocity(), glm::vec3(0.0f)) << "standing still again";
}

TEST(RigidbodyTest, ConstraintsAuthoredWithAnUnknownNameAreALoadError) {
    test::TestGame g;
    g.engine().content().addScene("Bad", {{"objects", {floatingBody(1.0f, {{"constraints", {"FreezeSideways"}}})}}});
    // Only the rise matters, so errors counted earlier do not disturb the check.
    const size_t before = g.errorCount();
    g.engine().scenes().loadNow("Bad");
    EXPECT_GT(g.errorCount(), before);
}

}  // namespace
