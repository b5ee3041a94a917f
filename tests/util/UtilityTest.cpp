// The touch and ray helpers: touch state edge cases, casts through the main camera, debug lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Json.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/ContactProbe.h"
#include "support/TestGame.h"
#include "util/DebugLines.h"
#include "util/Utility.h"

using game::Utility;
using test::component;
using test::object;

namespace {

// One drawn segment as the debug sink received it: both end points and the colour.
struct Line {
    glm::vec3 from, to;
    ph::Color color;
};

class UtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is a static setting and the lambda captures this fixture, so TearDown has to
        // clear it. Otherwise a line drawn after the test would be pushed into a destroyed vector.
        game::DebugLines::setSink([this](const glm::vec3& a, const glm::vec3& b, const ph::Color& c) {
            lines.push_back({a, b, c});
        });
    }
    void TearDown() override { game::DebugLines::setSink(nullptr); }
    // Puts head and spine on layer 8 and the shelf on layer 0, in front of the head at z = -2. The
    // mask 1u << 8 therefore sees the pet but passes through the shelf.
    void loadPetScene(bool orthographic = false) {
        ph::Value pet = object("Pet", {0, 0, 0}, ph::Value::array(), 0,
                               {object("Bip01 Head", {0, 2, 0}, {component("SphereCollider")}, 8),
                                object("Bip01 Spine1", {0, 0, 0}, {component("BoxCollider")}, 8),
                                object("Shelf", {0, 2, -2}, {component("BoxCollider", {{"size", test::vec({3, 0.2f, 1})}})}, 0)});
        g.loadScene({{"objects", {test::mainCamera(orthographic), pet}}});
        g.step();
    }
    // Drops the depth so the result has the form of a touch position, with z = 0. It dereferences
    // the main camera, so a scene must be loaded first.
    glm::vec3 screenOf(glm::vec3 world) {
        const glm::vec3 s = ph::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y, 0.0f};
    }
    test::TestGame g;
    // Filled in call order, so a test can match an index to the call that drew the line.
    std::vector<Line> lines;
};

TEST_F(UtilityTest, NoTouchGivesTheZeroVectorAndFalse) {
    g.step();
    EXPECT_EQ(Utility::GetPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(Utility::GetTouchState());
}

TEST_F(UtilityTest, TouchStateFollowsThePhasesAndIsFalseWhenItEndsThoughStillCounted) {
    g.press({100, 200});
    g.step();
    EXPECT_TRUE(Utility::GetTouchState()) << "began";
    EXPECT_EQ(Utility::GetPosition(), glm::vec3(100, 200, 0));
    g.step();
    EXPECT_TRUE(Utility::GetTouchState()) << "held still";
    g.move({120, 200});
    g.step();
    EXPECT_TRUE(Utility::GetTouchState()) << "moved";
    g.release();
    g.step();
    // The ended touch is still counted for this one frame, so a touch state based on the count
    // alone would fail here.
    EXPECT_EQ(ph::Input::touchCount(), 1);
    EXPECT_FALSE(Utility::GetTouchState()) << "ended this frame";
    EXPECT_EQ(Utility::GetPosition(), glm::vec3(120, 200, 0));
    g.press({5, 5});
    g.step();
    ph::Input::get().pointerCancel();
    g.step();
    EXPECT_EQ(ph::Input::touchCount(), 1);
    EXPECT_FALSE(Utility::GetTouchState()) << "cancelled";
    g.step();
    // One step after the cancel the touch is gone, and the position returns to zero instead of
    // keeping (5, 5).
    EXPECT_EQ(Utility::GetPosition(), glm::vec3(0.0f));
}

TEST_F(UtilityTest, TouchPositionAtADepthInFrontOfTheCamera) {
    loadPetScene();
    // The touch is placed over x = 1, y = 2 on the plane z = 0, so a depth of 10 has to lead back
    // to that same point.
    g.press({glm::vec2(screenOf({1, 2, 0}))});
    g.step();
    const glm::vec3 p = Utility::GetTouchPosition(10.0f);
    EXPECT_NEAR(p.x, 1.0f, 1e-2f);
    EXPECT_NEAR(p.y, 2.0f, 1e-2f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST_F(UtilityTest, IsHitWithAMaskEqualsGetHitWhateverTheDirection) {
    loadPetScene();
    // In order: the head, the spine, empty space, and a spot on the shelf beside the head. The
    // shelf is 3 wide, so x = 1 lies within its half width of 1.5.
    const glm::vec3 points[] = {screenOf({0, 2, 0}), screenOf({0, 0, 0}), screenOf({4, 4, 0}), screenOf({1, 2, -2})};
    // The zero vector is included because the direction must not affect the result at all when a
    // mask is given.
    const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}, {0, 0, 0}, {-3, 7, 2}};
    for (const glm::vec3& p : points) {
        const ph::RaycastHit expected = Utility::GetHit(p, 100.0f, 1u << 8);
        for (const glm::vec3& d : directions) {
            const ph::RaycastHit hit = Utility::IsHit(p, d, 100.0f, 1u << 8);
            // Ids are compared instead of names because two of the points miss on layer 8, and a
            // miss has no object to name.
            EXPECT_EQ(hit.collider.id(), expected.collider.id());
            EXPECT_EQ(hit.point, expected.point);
            EXPECT_EQ(hit.distance, expected.distance);
        }
    }
    EXPECT_EQ(Utility::GetHit(points[0], 100.0f, 1u << 8).collider->gameObject().name(), "Bip01 Head");
    EXPECT_EQ(Utility::GetHit(points[1], 100.0f, 1u << 8).collider->gameObject().name(), "Bip01 Spine1");
    EXPECT_FALSE(Utility::GetHit(points[2], 100.0f, 1u << 8));
    EXPECT_FALSE(Utility::GetHit(points[3], 100.0f, 1u << 8)) << "the shelf is on another layer";
    EXPECT_TRUE(Utility::GetHit(points[3], 100.0f, ~0u));
    EXPECT_FALSE(Utility::GetHit(points[0], 5.0f, 1u << 8)) << "out of reach";
}

TEST_F(UtilityTest, WorldRaysLineCastsAndSpheresOnAllLayersOrAMask) {
    loadPetScene();
    // Without a mask the nearest collider wins: the shelf is 1 deep, so its front face at z = -2.5
    // comes before the head.
    EXPECT_EQ(Utility::IsHit({0, 2, -5}, {0, 0, 1}, 100.0f).collider->gameObject().name(), "Shelf");
    EXPECT_EQ(Utility::GetLineCast({0, 2, -5}, {0, 2, 5}).collider->gameObject().name(), "Shelf");
    EXPECT_EQ(Utility::GetLineCast({0, 2, -5}, {0, 2, 5}, 1u << 8).collider->gameObject().name(), "Bip01 Head");
    // The segment ends at z = -4, short of the shelf's front face.
    EXPECT_FALSE(Utility::GetLineCast({0, 2, -5}, {0, 2, -4}));
    EXPECT_EQ(Utility::GetOverlapSphere({0, 1.5f, -1}, 1.0f).size(), 2u);  // head and shelf
    const auto onLayer8 = Utility::GetOverlapSphere({0, 1.5f, -1}, 1.0f, 1u << 8);
    // Stops the test before the index below if the list is empty.
    ASSERT_EQ(onLayer8.size(), 1u);
    EXPECT_EQ(onLayer8[0]->gameObject().name(), "Bip01 Head");
}

TEST_F(UtilityTest, EveryRayAndSegmentIsDrawnInRed) {
    loadPetScene();
    (void)Utility::IsHit({0, 2, -5}, {0, 0, 2}, 3.0f);
    (void)Utility::GetHit(screenOf({0, 2, 0}), 100.0f, ~0u);
    (void)Utility::GetLineCast({1, 1, 1}, {2, 2, 2}, ~0u);
    (void)Utility::GetHit2D(screenOf({0, 2, 0}), 50.0f, ~0u);
    // The four calls above must each draw exactly one line, and loading the scene none. The
    // indexes below rely on this.
    ASSERT_EQ(lines.size(), 4u);
    for (const Line& l : lines) EXPECT_EQ(l.color, (ph::Color{1, 0, 0, 1}));
    EXPECT_EQ(lines[0].from, glm::vec3(0, 2, -5));
    // The direction has length 2 and the distance is 3. The line ends at -5 + 3 = -2, not at -5 +
    // 6 = 1, so the direction is normalised first.
    EXPECT_NEAR(lines[0].to.z, -2.0f, 1e-5f) << "the ray's length is the distance";
    EXPECT_EQ(lines[2].to, glm::vec3(2, 2, 2));
    EXPECT_EQ(lines[3].from.z, 0.0f) << "the 2D cast is drawn from its origin along the forward axis";
    EXPECT_NEAR(lines[3].to.z, 50.0f, 1e-4f);
}

TEST_F(UtilityTest, Hit2DTakesCollidersBetweenTheDepthLimits) {
    ph::Value nest = object("Nest", {1, 1, 1}, {component("BoxCollider2D", {{"size", {2, 1}}})}, 8);
    ph::Value flat = object("Flat", {-2, 0, 0}, {component("BoxCollider2D")}, 8);
    ph::Value far = object("Far", {2, -2, 600}, {component("BoxCollider2D")}, 8);
    // With an orthographic camera, depth does not shift a point on screen, so aiming at z = 0 also
    // lines up with the collider at z = 600.
    g.loadScene({{"objects", {test::mainCamera(true), nest, flat, far}}});
    g.step();
    const ph::RaycastHit2D hit = Utility::GetHit2D(screenOf({1, 1, 1}), 100.0f, 1u << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Nest");
    EXPECT_FALSE(Utility::GetHit2D(screenOf({1, 1, 1}), 100.0f, 1u << 3));
    // All layers are allowed here and below, so only the depth limits can cause the miss.
    EXPECT_FALSE(Utility::GetHit2D(screenOf({-2, 0, 0}), 100.0f, ~0u)) << "depth 0 is nearer than 0.2";
    EXPECT_FALSE(Utility::GetHit2D(screenOf({2, -2, 0}), 100.0f, ~0u)) << "depth 600 is beyond 500";
}

}  // namespace
