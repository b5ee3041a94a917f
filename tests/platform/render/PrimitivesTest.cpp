// The primitive meshes: sizes as documented, faces pointing out, objects made from code.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "support/TestGame.h"

namespace {

TEST(PrimitivesTest, SizesAndOutwardFaces) {
    struct Case {
        ph::PrimitiveType type;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {ph::PrimitiveType::Cube, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {ph::PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {ph::PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {ph::PrimitiveType::Cone, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {ph::PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {ph::PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {ph::PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        const ph::MeshData m = ph::Primitives::build(c.type);
        const char* name = ph::Primitives::name(c.type);
        ASSERT_FALSE(m.indices.empty()) << name;
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.boundsMin[i], c.min[i], 1e-3f) << name;
            EXPECT_NEAR(m.boundsMax[i], c.max[i], 1e-3f) << name;
        }
        glm::vec3 lo, hi;
        ph::MeshRenderer::localBounds(c.type, lo, hi);
        EXPECT_NEAR(glm::length(lo - c.min) + glm::length(hi - c.max), 0.0f, 1e-3f) << name;
        // Each triangle's right-handed normal agrees with its vertex normals; for closed shapes
        // centred on the origin it also points away from the centre.
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& v = m.vertices[m.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, v.position - a.position);
            if (glm::length(face) < 1e-7f) continue;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + v.normal), 0.0f) << name << " triangle " << i / 3;
            const glm::vec3 centroid = (a.position + b.position + v.position) / 3.0f;
            if (c.type != ph::PrimitiveType::Quad && c.type != ph::PrimitiveType::Plane) {
                EXPECT_GT(glm::dot(face, centroid), 0.0f) << name << " triangle " << i / 3 << " faces in";
            }
        }
    }
}

TEST(PrimitivesTest, NamesReadBack) {
    EXPECT_EQ(ph::Primitives::fromName("ellipsoid"), ph::PrimitiveType::Sphere);
    EXPECT_EQ(ph::Primitives::fromName("capsule"), ph::PrimitiveType::Capsule);
    EXPECT_FALSE(ph::Primitives::fromName("teapot").has_value());
}

TEST(PrimitivesTest, CreateMakesAnObjectWithAMeshRenderer) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array()}});
    ph::GameObject& parent = g.world().createObject("Holder");
    ph::GameObject& cube = ph::Primitives::create(ph::PrimitiveType::Cube, "", &parent);
    EXPECT_EQ(cube.name(), "Cube");
    EXPECT_EQ(cube.parent(), &parent);
    auto* r = cube.getComponent<ph::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh(), ph::PrimitiveType::Cube);
    EXPECT_EQ(r->material().shader(), "Standard");
}

}  // namespace
