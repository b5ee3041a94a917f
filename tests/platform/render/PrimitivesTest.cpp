// The primitive meshes: sizes as documented, faces pointing out, objects made from code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
        for (int detail = 0; detail < ph::Primitives::kDetailLevels; ++detail) {
            const ph::MeshData m = ph::Primitives::build(c.type, detail);
            const std::string name = std::string(ph::Primitives::name(c.type)) + " detail " + std::to_string(detail);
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
}

TEST(PrimitivesTest, SmallRoundMeshesTakeFewerTrianglesWithoutMovingTheirOutline) {
    // Each coarser level has fewer triangles; flat primitives have one mesh.
    for (auto type : {ph::PrimitiveType::Sphere, ph::PrimitiveType::Capsule}) {
        ASSERT_TRUE(ph::Primitives::hasDetailLevels(type));
        for (int detail = 1; detail < ph::Primitives::kDetailLevels; ++detail)
            EXPECT_LT(ph::Primitives::build(type, detail).indices.size(), ph::Primitives::build(type, detail - 1).indices.size());
    }
    EXPECT_FALSE(ph::Primitives::hasDetailLevels(ph::PrimitiveType::Cube));
    EXPECT_FALSE(ph::Primitives::hasDetailLevels(ph::PrimitiveType::Cone));
    EXPECT_EQ(ph::Primitives::build(ph::PrimitiveType::Cube, 3).indices.size(), ph::Primitives::build(ph::PrimitiveType::Cube).indices.size());
    // Big on screen: the finest; a speck: the coarsest; never coarser as the radius grows.
    EXPECT_EQ(ph::Primitives::detailFor(200.0f), 0);
    EXPECT_EQ(ph::Primitives::detailFor(3.0f), ph::Primitives::kDetailLevels - 1);
    int last = ph::Primitives::kDetailLevels - 1;
    for (float r = 1.0f; r < 300.0f; r *= 1.1f) {
        const int d = ph::Primitives::detailFor(r);
        EXPECT_LE(d, last) << r;
        last = d;
    }
    // The chosen level's outline stays within half a pixel of a true circle of that radius: the
    // sphere's equator vertices lie on it, the middle of an edge falls short by r (1 - cos(pi / n)).
    for (float r : {4.0f, 10.0f, 20.0f, 40.0f, 60.0f}) {
        const ph::MeshData m = ph::Primitives::build(ph::PrimitiveType::Sphere, ph::Primitives::detailFor(r));
        int equator = 0;
        for (const auto& v : m.vertices) equator += std::abs(v.position.y) < 1e-5f ? 1 : 0;
        const int segments = equator - 1;  // the seam vertex is there twice
        EXPECT_LE(2.0f * r * (1.0f - std::cos(3.14159265f / static_cast<float>(segments))), 1.0f) << r;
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
