// Ray casts, line casts and sphere overlaps against colliders on layers, in scenes built here.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Json.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/ContactProbe.h"
#include "support/TestGame.h"

using test::component;
using test::object;

namespace {

// Small scenes of boxes, spheres and capsules are loaded and stepped once, and then rays, segments
// and spheres are tested against them. Hits are turned into object names, with "nothing" for a
// miss, so that expectations can be written as plain tables. A mask has one bit per layer, and a
// collider is considered only if the bit of its own object's layer is set. Distances are worked
// out from the shapes' surfaces, so changing a size or a position means changing the numbers as
// well.
ph::Value box(const std::string& name, glm::vec3 pos, int layer, glm::vec3 size = {1, 1, 1}) {
    return object(name, pos, {component("BoxCollider", {{"size", test::vec(size)}})}, layer);
}

// The hit is tested first because a miss has no collider to ask for a name.
std::string nameOf(const ph::RaycastHit& h) { return h ? h.collider->gameObject().name() : std::string("nothing"); }

// Sorted so that the comparisons don't depend on the order in which the overlap reports its
// colliders.
std::vector<std::string> names(const std::vector<ph::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
}

// Along the ray from (0, 0, -5) towards +z: Target last in the file but nearest on layer 8 only
// once the disabled and the inactive one are skipped.
class RaycastTest : public ::testing::Test {
protected:
    // Two different ways of being off lie in front of Target: the object at z 2 is inactive as a
    // whole, while the one at z 0 is active with a disabled collider.
    void SetUp() override {
        ph::Value inactive = box("Inactive", {0, 0, 2}, 8);
        inactive["active"] = false;
        ph::Value disabled = box("Disabled", {0, 0, 0}, 8);
        disabled["components"][0]["enabled"] = false;
        g.loadScene({{"objects", {box("Far", {0, 0, 8}, 8), box("Target", {0, 0, 6}, 8), inactive, disabled,
                                  box("Near", {0, 0, -2}, 9)}}});
        g.step();
    }
    test::TestGame g;
    // Boxes are 1 deep, so Target at z 6 has its face at 5.5, which is 10.5 from this origin.
    const ph::Ray ray{{0, 0, -5}, {0, 0, 1}};
};

TEST_F(RaycastTest, NearestAcceptedColliderByMask) {
    struct Case {
        uint32_t mask;
        float maxDistance;
        const char* expected;
    } cases[] = {
        {ph::Physics::kAllLayers, ph::Physics::kInfinity, "Near"},
        {1u << 9, ph::Physics::kInfinity, "Near"},
        {1u << 8, ph::Physics::kInfinity, "Target"},  // not the disabled one, nor the inactive one
        {1u << 8, 10.0f, "nothing"},                  // Target's face is 10.5 away
        {1u << 3, ph::Physics::kInfinity, "nothing"},
        {0u, ph::Physics::kInfinity, "nothing"},
    };
    // A miss goes through the same comparison as a hit, by the name "nothing".
    for (const Case& c : cases) EXPECT_EQ(nameOf(ph::Physics::raycast(ray, c.maxDistance, c.mask)), c.expected) << c.mask;
}

TEST_F(RaycastTest, HitRecordGivesPointNormalAndDistance) {
    const ph::RaycastHit hit = ph::Physics::raycast(ray, ph::Physics::kInfinity, 1u << 8);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // A zero vector can't be normalised into a direction, so this has to come back as a miss.
    EXPECT_FALSE(ph::Physics::raycast(ray.origin, {0, 0, 0}, 100.0f)) << "a zero direction hits nothing";
}

// The first two changes are checked without a step in between. Each change builds on the one
// before, uncovering the next box along the ray: Disabled at z 0, then Target at 6, then Far at 8.
TEST_F(RaycastTest, SwitchingCollidersOnAndOffCountsAtOnce) {
    g.find("Disabled")->getComponent<ph::Collider>()->setEnabled(true);
    EXPECT_EQ(nameOf(ph::Physics::raycast(ray, ph::Physics::kInfinity, 1u << 8)), "Disabled");
    g.find("Disabled")->setActive(false);
    EXPECT_EQ(nameOf(ph::Physics::raycast(ray, ph::Physics::kInfinity, 1u << 8)), "Target");
    g.find("Target")->getComponent<ph::Collider>()->setEnabled(false);
    g.step();
    EXPECT_EQ(nameOf(ph::Physics::raycast(ray, ph::Physics::kInfinity, 1u << 8)), "Far");
}

TEST(PhysicsQueryTest, SphereOverlapAndLineCastWithAndWithoutMasks) {
    test::TestGame g;
    g.loadScene({{"objects",
                  {box("A", {0, 0, 0}, 8), object("B", {1.5f, 0, 0}, {component("SphereCollider")}, 9),
                   box("Far", {10, 0, 0}, 8)}}});
    g.step();
    // The query covers x 0.25 to 1.25. A ends at 0.5 and B, a sphere around 1.5, begins at 1.0, so
    // it reaches into both.
    EXPECT_EQ(names(ph::Physics::overlapSphere({0.75f, 0, 0}, 0.5f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(ph::Physics::overlapSphere({0.75f, 0, 0}, 0.5f, 1u << 9)), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(ph::Physics::overlapSphere({0.75f, 0, 0}, 0.5f, 1u << 3).empty());
    // Covers x 4 to 6, while B ends at 2 and Far begins at 9.5.
    EXPECT_TRUE(ph::Physics::overlapSphere({5, 0, 0}, 1.0f).empty()) << "between them, touching nothing";

    // A segment across both from the left: A first; masked to B's layer: B; stopping short: nothing.
    EXPECT_EQ(nameOf(ph::Physics::linecast({-3, 0, 0}, {3, 0, 0})), "A");
    EXPECT_EQ(nameOf(ph::Physics::linecast({-3, 0, 0}, {3, 0, 0}, 1u << 9)), "B");
    // Ends at x -1, half a unit before A's face at -0.5.
    EXPECT_EQ(nameOf(ph::Physics::linecast({-3, 0, 0}, {-1, 0, 0})), "nothing");
    EXPECT_EQ(nameOf(ph::Physics::linecast({-3, 0, 0}, {3, 0, 0}, 1u << 3)), "nothing");
    const ph::RaycastHit h = ph::Physics::linecast({-3, 0, 0}, {3, 0, 0});
    EXPECT_NEAR(h.point.x, -0.5f, 1e-3f);
    // The distance is measured from the segment's start: from -3 to -0.5 is 2.5.
    EXPECT_NEAR(h.distance, 2.5f, 1e-3f);
}

TEST(PhysicsQueryTest, RaysMeetEachShapeOnItsSurfaceEvenTurnedAndScaled) {
    test::TestGame g;
    // After the quarter turn the box reaches 0.5 to each side and 1 up and down. The ray at height
    // 0.9 would miss it unturned, and the one at 1.2 misses it turned.
    ph::Value turned = box("Box", {0, 0, 0}, 0, {2, 1, 1});
    turned["rotation"] = test::vec({0, 0, 90});  // now 1 wide, 2 high
    ph::Value sphere = object("Sphere", {5, 0, 0}, {component("SphereCollider", {{"radius", 0.5f}, {"center", test::vec({0, 1, 0})}})});
    // The scale applies to the centre offset as well as the radius: (0, 1, 0) becomes (0, 2, 0)
    // and 0.5 becomes 1.
    sphere["scale"] = test::vec({2, 2, 2});
    // The height includes the round ends, whose centres lie 1 above and below the middle. At
    // height 1.4 the ray is 0.4 above the upper centre, so the surface is 0.3 in front of it:
    // distance 5 - 0.3 = 4.7 and normal (0, 0.4, -0.3) / 0.5.
    ph::Value capsule = object("Capsule", {10, 0, 0}, {component("CapsuleCollider", {{"radius", 0.5f}, {"height", 3.0f}})});
    g.loadScene({{"objects", {turned, sphere, capsule}}});
    g.step();
    struct Case {
        glm::vec3 origin, direction;
        const char* expected;
        float distance;
        glm::vec3 normal;
    } cases[] = {
        {{0, 0.9f, -5}, {0, 0, 1}, "Box", 4.5f, {0, 0, -1}},
        {{0, 5, 0}, {0, -1, 0}, "Box", 4.0f, {0, 1, 0}},
        {{-5, 0, 0}, {1, 0, 0}, "Box", 4.5f, {-1, 0, 0}},
        {{0, 1.2f, -5}, {0, 0, 1}, "nothing", 0.0f, {}},
        {{5, 2, -5}, {0, 0, 1}, "Sphere", 4.0f, {0, 0, -1}},  // centre (5, 2, 0), radius 1
        {{5, 6, 0}, {0, -1, 0}, "Sphere", 3.0f, {0, 1, 0}},
        {{10, 0.5f, -5}, {0, 0, 1}, "Capsule", 4.5f, {0, 0, -1}},
        {{10, 1.4f, -5}, {0, 0, 1}, "Capsule", 4.7f, {0, 0.8f, -0.6f}},  // on the rounded end
        {{10, 5, 0}, {0, -1, 0}, "Capsule", 3.5f, {0, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, "nothing", 0.0f, {}},  // from inside
    };
    for (const Case& c : cases) {
        const ph::RaycastHit h = ph::Physics::raycast(c.origin, c.direction, 100.0f);
        ASSERT_EQ(nameOf(h), c.expected) << c.origin.x << " " << c.origin.y;
        // The expected misses carry no real distance or normal to compare.
        if (!h) continue;
        EXPECT_NEAR(h.distance, c.distance, 1e-3f) << c.expected;
        // For two unit vectors the dot product is 1 only when they point the same way, so one
        // number checks the whole normal.
        EXPECT_NEAR(glm::dot(h.normal, c.normal), 1.0f, 1e-4f) << c.expected;
    }
}

// The layer that counts is that of the child holding the collider, here 8 and 9, not the layer 0
// of the parent holding the body. Gravity is off and the body frozen, so only the moves made by
// the test change where the shapes are.
TEST(PhysicsQueryTest, EachColliderOfABodyIsHitOnItsOwnLayerAndFollowsTheBody) {
    test::TestGame g;
    ph::Value pet = object("Pet", {0, 0, 0},
                           {component("Rigidbody", {{"useGravity", false}, {"constraints", {"FreezeAll"}}})}, 0,
                           {object("Head", {0, 2, 0}, {component("SphereCollider")}, 8),
                            object("Belly", {0, 0, 0}, {component("BoxCollider")}, 9)});
    g.loadScene({{"objects", {pet}}});
    g.step();
    EXPECT_EQ(nameOf(ph::Physics::raycast(ph::Ray{{0, 2, -5}, {0, 0, 1}}, 100.0f, 1u << 8)), "Head");
    EXPECT_EQ(nameOf(ph::Physics::raycast(ph::Ray{{0, 0, -5}, {0, 0, 1}}, 100.0f, 1u << 9)), "Belly");
    EXPECT_EQ(nameOf(ph::Physics::raycast(ph::Ray{{0, 0, -5}, {0, 0, 1}}, 100.0f, 1u << 8)), "nothing");
    // The head has no body of its own, so the one reported is its parent's.
    ASSERT_TRUE(ph::Physics::raycast(ph::Ray{{0, 2, -5}, {0, 0, 1}}, 100.0f).rigidbody());

    // Code moves the pet, an animation moves the head: the shapes go with them.
    g.find("Pet")->transform().setPosition({3, 0, 0});
    // The local offset adds to the parent's new place, (3, 0, 0) + (0, 4, 0), so the head is
    // expected at (3, 4, 0).
    g.find("Pet/Head")->transform().setLocalPosition({0, 4, 0});
    g.step();
    EXPECT_EQ(nameOf(ph::Physics::raycast(ph::Ray{{3, 4, -5}, {0, 0, 1}}, 100.0f, 1u << 8)), "Head");
    // Cast without a mask at the head's old place, so a shape left behind on either layer would
    // show up.
    EXPECT_EQ(nameOf(ph::Physics::raycast(ph::Ray{{0, 2, -5}, {0, 0, 1}}, 100.0f)), "nothing");
}

}  // namespace
