// Euler order, world and local conversions, against values worked out by hand.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Transform.h"
#include "support/TestGame.h"

using test::TestGame;

namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    glm::vec3 euler;
    glm::vec3 forward;  // where +z ends up
    glm::vec3 up;       // where +y ends up
};

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    // Left-handed, y up: +90 about y turns forward (+z) to +x; +90 about x turns forward down.
    const EulerCase cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        // z first (up to -x), then x (forward down, -x stays), then y 90 (-x to +z, down stays)
        {{90, 90, 90}, {0, -1, 0}, {0, 0, 1}},
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        const glm::quat q = ph::Transform::fromEuler(c.euler);
        expectNear(q * glm::vec3(0, 0, 1), c.forward);
        expectNear(q * glm::vec3(0, 1, 0), c.up);
    }
}

TEST(TransformTest, EulerReadBackRoundTripsAndKeepsTheAnglesLastSet) {
    const glm::vec3 angles[] = {{10, 20, 30}, {45, 270, 5}, {80, 10, 350}};
    for (auto a : angles) expectNear(ph::Transform::toEuler(ph::Transform::fromEuler(a)), a, 1e-3f);
    TestGame g;
    ph::GameObject& ring = g.world().createObject("Ring");
    // x = 100 is the same rotation as (80, y + 180, z + 180); the read-back must not flip.
    for (float y = 0; y < 360; y += 37) {
        ring.transform().setLocalEulerAngles({100, y, 0});
        const glm::vec3 back = ring.transform().localEulerAngles();
        EXPECT_FLOAT_EQ(back.x, 100.0f);
        EXPECT_FLOAT_EQ(back.y, y);
    }
}

TEST(TransformTest, WorldAndLocalConversionsThroughAParent) {
    TestGame g;
    ph::GameObject& parent = g.world().createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    ph::GameObject& child = g.world().createObject("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // Local (0,0,1) scaled to (0,0,2), turned 90 about y to (2,0,0), moved to (12,0,0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0});
    expectNear(parent.transform().inverseTransformPoint({10, 0, 2}), {-1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    TestGame g;
    ph::GameObject& a = g.world().createObject("A");
    a.transform().setLocalPosition({5, 0, 0});
    ph::GameObject& b = g.world().createObject("B");
    b.transform().setLocalPosition({1, 1, 1});
    b.setParent(&a, true);
    expectNear(b.transform().position(), {1, 1, 1});
    expectNear(b.transform().localPosition(), {-4, 1, 1});
    ph::GameObject& c = g.world().createObject("C");
    c.transform().setLocalPosition({1, 1, 1});
    c.setParent(&a, false);
    expectNear(c.transform().position(), {6, 1, 1});
    c.setParent(nullptr, true);
    expectNear(c.transform().position(), {6, 1, 1});
    EXPECT_EQ(c.parent(), nullptr);
}

}  // namespace
