// The closed-form ray tests of the 3D world's shapes, and the sizes it builds them at.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "platform/physics/ShapeRays.h"

namespace {

using ph::Collider;
using ph::ShapeHit;

// Checks the ray functions for box, sphere and capsule against distances and normals worked out by
// hand, and the scaling that turns a collider's size into a world shape. Each row of a table holds
// a ray and its expected hit, where an empty distance means a miss. The tests normalise the
// direction, so distances are in world units, and hand each result to expectHit. The shapes sit at
// the origin, and a ray that starts inside one counts as a miss.
struct RayCase {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;  // normalised by the test
    std::optional<float> distance;
    glm::vec3 normal{0.0f};
};

// The fatal check on hit or miss leaves only this helper, so the caller's loop goes on to the
// remaining rows. It also guards the reads below it: past it, both optionals are filled or both
// are empty.
void expectHit(const RayCase& c, const std::optional<ShapeHit>& hit) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-5f);
    // The length of the difference checks direction and unit length at once.
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-5f)
        << hit->normal.x << " " << hit->normal.y << " " << hit->normal.z;
}

TEST(ShapeRaysTest, ABoxIsEnteredThroughTheFaceTheRayMeetsFirst) {
    const glm::vec3 half{1.0f, 2.0f, 0.5f};
    const RayCase cases[] = {
        {"straight at the -z face", {0, 0, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"straight at the +x face", {4, 1, 0}, {-1, 0, 0}, 3.0f, {1, 0, 0}},
        {"down onto the top", {0.5f, 10, 0}, {0, -1, 0}, 8.0f, {0, 1, 0}},
        {"slanted, through the -x face", {-3, 0, 0}, {1, 0.25f, 0}, 2.0f * std::sqrt(1.0625f), {-1, 0, 0}},
        {"parallel to the z faces, beside the box", {0, 0, 3}, {1, 0, 0}, std::nullopt},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, std::nullopt},
        {"passing over a corner", {-3, 3, 0}, {1, 0, 0}, std::nullopt},
        {"from inside", {0, 0, 0}, {1, 0, 0}, std::nullopt},
    };
    // The slanted ray needs 2 units of x to reach the face at -1 and rises 0.5 on the way, within
    // the half height of 2. Its length is 2 * sqrt(1 + 0.25 * 0.25).
    for (const RayCase& c : cases) expectHit(c, ph::rayBox(c.origin, glm::normalize(c.direction), half));
}

TEST(ShapeRaysTest, ASphereIsHitWhereTheRayFirstMeetsItsSurface) {
    const RayCase cases[] = {
        {"head on", {0, 0, -5}, {0, 0, 1}, 3.0f, {0, 0, -1}},
        {"grazing the side", {2, 0, -5}, {0, 0, 1}, 5.0f, {1, 0, 0}},
        {"from below", {0, -4, 0}, {0, 1, 0}, 2.0f, {0, -1, 0}},
        {"missing it", {2.5f, 0, -5}, {0, 0, 1}, std::nullopt},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, std::nullopt},
        {"from inside", {0.5f, 0, 0}, {0, 0, 1}, std::nullopt},
    };
    // The grazing ray runs at x = 2, exactly the radius, and still counts as a hit: it touches at
    // z = 0, 5 units from its start.
    for (const RayCase& c : cases) expectHit(c, ph::raySphere(c.origin, glm::normalize(c.direction), 2.0f));
}

TEST(ShapeRaysTest, ACapsuleIsHitOnItsSideOrOnACap) {
    // Along y: a straight part from -1 to 1, radius 0.5.
    const RayCase cases[] = {
        {"the side, across the axis", {-3, 0.5f, 0}, {1, 0, 0}, 2.5f, {-1, 0, 0}},
        {"the top cap, along the axis", {0, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        {"the bottom cap, along the axis", {0, -4, 0}, {0, 1, 0}, 2.5f, {0, -1, 0}},
        {"beside the straight part", {-3, 0, 0.6f}, {1, 0, 0}, std::nullopt},
        {"over the top cap", {-3, 1.6f, 0}, {1, 0, 0}, std::nullopt},
        {"from inside the straight part", {0.2f, 0.9f, 0}, {1, 0, 0}, std::nullopt},
        {"from inside a cap", {0, 1.3f, 0}, {0, 1, 0}, std::nullopt},
    };
    // The arguments after the direction are the axis (1 is y), half the length of the straight
    // part and the radius. The caps therefore end at 1.5 and -1.5, which gives 5 - 1.5 = 3.5 for
    // the top and 4 - 1.5 = 2.5 for the bottom.
    for (const RayCase& c : cases) expectHit(c, ph::rayCapsule(c.origin, glm::normalize(c.direction), 1, 1.0f, 0.5f));
}

TEST(ShapeRaysTest, ACapsuleLiesAlongTheAxisItNames) {
    // The same capsule along x and along z: the top-cap ray turned with it hits the same way.
    const std::optional<ShapeHit> alongX = ph::rayCapsule({5, 0, 0}, {-1, 0, 0}, 0, 1.0f, 0.5f);
    const std::optional<ShapeHit> alongZ = ph::rayCapsule({0, 0, 5}, {0, 0, -1}, 2, 1.0f, 0.5f);
    // Both must be present before they are dereferenced below.
    ASSERT_TRUE(alongX && alongZ);
    EXPECT_NEAR(alongX->distance, 3.5f, 1e-5f);
    EXPECT_NEAR(alongZ->distance, 3.5f, 1e-5f);
    EXPECT_NEAR(alongX->normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(alongZ->normal.z, 1.0f, 1e-5f);
}

TEST(ShapeRaysTest, ShapesTakeTheirObjectsScaleAndNeverShrinkToNothing) {
    // The sign of a scale is dropped: y is 4 / 2 * 0.5 = 1, and z is 6 / 2 * 2 = 6.
    const ph::ScaledShape box = ph::ScaledShape::of({Collider::Kind::Box, {2, 4, 6}}, {1, -0.5f, 2});
    EXPECT_EQ(box.halfExtents, glm::vec3(1, 1, 6)) << "half the size, times the scale's size";
    const ph::ScaledShape flat = ph::ScaledShape::of({Collider::Kind::Box, {2, 0, 2}}, {1, 1, 1});
    EXPECT_GT(flat.halfExtents.y, 0.0f) << "a flat box keeps a sliver of thickness";
    const ph::ScaledShape sphere = ph::ScaledShape::of({Collider::Kind::Sphere, {0.5f, 0, 0}}, {1, 3, 2});
    EXPECT_FLOAT_EQ(sphere.radius, 1.5f) << "the largest axis of the scale";
    // A capsule along z (axis 2) of radius 0.5 and height 4: scale 2 across doubles the radius,
    // and the straight part is the height less both caps.
    const ph::ScaledShape capsule = ph::ScaledShape::of({Collider::Kind::Capsule, {0.5f, 4, 2}}, {2, 1, 1});
    EXPECT_EQ(capsule.axis, 2);
    EXPECT_FLOAT_EQ(capsule.radius, 1.0f);
    // 4 - 2 * 1 = 2, the whole straight length, whereas rayCapsule is given half of it.
    EXPECT_FLOAT_EQ(capsule.cylinder, 2.0f);
    const ph::ScaledShape stubby = ph::ScaledShape::of({Collider::Kind::Capsule, {1, 1, 7}}, {1, 1, 1});
    EXPECT_EQ(stubby.axis, 2) << "an axis out of range is clamped";
    // 1 - 2 * 1 would be -1, so the length is held at zero.
    EXPECT_FLOAT_EQ(stubby.cylinder, 0.0f) << "shorter than its caps: a sphere";
}

}  // namespace
