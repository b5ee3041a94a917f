#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace ph {
namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr float kOutlinePixels = 0.35f;  // how far a coarser outline may fall inside a true circle
constexpr int kSegmentsByDetail[Primitives::kDetailLevels] = {32, 24, 16, 12, 8};

// Segments around the y axis; rings pole to pole (sphere) are half as many, per cap a quarter.
struct Detail {
    int segments = 32;
    [[nodiscard]] int rings() const { return segments / 2; }
};

void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

MeshData cube() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face so that u runs left to right and v bottom to top when the face is seen.
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y > 0 ? 1.0f : -1.0f) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(n, up);  // screen right for a viewer looking at the face along -n
        const glm::vec3 c = n * 0.5f;
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        addVertex(m, c - right * 0.5f - up * 0.5f, n, {0, 0});
        addVertex(m, c + right * 0.5f - up * 0.5f, n, {1, 0});
        addVertex(m, c + right * 0.5f + up * 0.5f, n, {1, 1});
        addVertex(m, c - right * 0.5f + up * 0.5f, n, {0, 1});
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

// Rings of a surface of revolution: (radius, y, normal radial part, normal y) per ring.
struct RingPoint {
    float radius, y, nr, ny, v;
};

void revolve(MeshData& m, const std::vector<RingPoint>& profile, Detail d) {
    const int segments = d.segments;
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const RingPoint& r : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / segments;
            const float ca = std::cos(a), sa = std::sin(a);
            const glm::vec3 n = glm::normalize(glm::vec3(r.nr * ca, r.ny, r.nr * sa));
            addVertex(m, {r.radius * ca, r.y, r.radius * sa}, n, {1.0f - static_cast<float>(s) / segments, r.v});
        }
    }
    const uint32_t row = segments + 1;
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = base + static_cast<uint32_t>(i) * row + s;
            addQuad(m, a, a + 1, a + row + 1, a + row);
        }
}

void disc(MeshData& m, float y, float radius, float ny, Detail d) {
    const int segments = d.segments;
    const uint32_t centre = addVertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / segments;
        addVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

MeshData sphere(Detail d) {
    MeshData m;
    const int rings = d.rings();
    std::vector<RingPoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / rings;  // 0 at the bottom pole
        const float s = std::sin(phi), c = -std::cos(phi);
        profile.push_back({0.5f * s, 0.5f * c, s, c, static_cast<float>(r) / rings});
    }
    revolve(m, profile, d);
    return m;
}

MeshData cylinder(Detail d) {
    MeshData m;
    revolve(m, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}}, d);
    disc(m, 1.0f, 0.5f, 1.0f, d);
    disc(m, -1.0f, 0.5f, -1.0f, d);
    return m;
}

MeshData cone(Detail d) {
    MeshData m;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float nr = 1.0f, ny = 0.5f;
    revolve(m, {{0.5f, -0.5f, nr, ny, 0}, {0.0f, 0.5f, nr, ny, 1}}, d);
    disc(m, -0.5f, 0.5f, -1.0f, d);
    return m;
}

MeshData capsule(Detail d) {
    MeshData m;
    std::vector<RingPoint> profile;
    const int half = d.rings() / 2;
    for (int r = 0; r <= half; ++r) {  // bottom cap, pole to equator
        const float phi = glm::half_pi<float>() * static_cast<float>(r) / half;
        const float s = std::sin(phi), c = -std::cos(phi);
        profile.push_back({0.5f * s, -0.5f + 0.5f * c, s, c, 0.25f * static_cast<float>(r) / half});
    }
    for (int r = 0; r <= half; ++r) {  // top cap, equator to pole
        const float phi = glm::half_pi<float>() * static_cast<float>(r) / half;
        const float s = std::cos(phi), c = std::sin(phi);
        profile.push_back({0.5f * s, 0.5f + 0.5f * c, s, c, 0.75f + 0.25f * static_cast<float>(r) / half});
    }
    revolve(m, profile, d);
    return m;
}

MeshData quad() {
    MeshData m;
    const glm::vec3 n{0, 0, -1};
    addVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    addVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    addVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    addVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    addQuad(m, 0, 1, 2, 3);
    return m;
}

MeshData plane() {
    MeshData m;
    const glm::vec3 n{0, 1, 0};
    addVertex(m, {-5, 0, -5}, n, {0, 0});
    addVertex(m, {5, 0, -5}, n, {1, 0});
    addVertex(m, {5, 0, 5}, n, {1, 1});
    addVertex(m, {-5, 0, 5}, n, {0, 1});
    addQuad(m, 0, 1, 2, 3);
    return m;
}

}  // namespace

void Primitives::orientOutward(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        // The renderer's world is left-handed (x right, y up, z away from the viewer), so a face
        // seen from outside winds clockwise on screen: its right-handed cross product points out.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    if (m.vertices.empty()) return;
    m.boundsMin = m.boundsMax = m.vertices.front().position;
    for (const MeshVertex& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
}

MeshData Primitives::build(PrimitiveType type, int detail) {
    const Detail d{kSegmentsByDetail[std::clamp(detail, 0, kDetailLevels - 1)]};
    MeshData m;
    switch (type) {
        case PrimitiveType::Cube: m = cube(); break;
        case PrimitiveType::Sphere: m = sphere(d); break;
        case PrimitiveType::Cylinder: m = cylinder(d); break;
        case PrimitiveType::Cone: m = cone(d); break;
        case PrimitiveType::Capsule: m = capsule(d); break;
        case PrimitiveType::Quad: m = quad(); break;
        case PrimitiveType::Plane: m = plane(); break;
    }
    orientOutward(m);
    return m;
}

bool Primitives::hasDetailLevels(PrimitiveType type) noexcept {
    // A thousand triangles each; cylinders and cones have a tenth of that, and their long straight
    // facets would show as bands of shading when coarser.
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule;
}

int Primitives::detailFor(float radiusPixels) noexcept {
    // The finest level's facets already sit within half a pixel of the true outline up to a
    // radius of 65 pixels; coarser levels keep within a third of a pixel for smaller outlines
    // (r (1 - cos(pi / segments)) <= 0.35): where two round parts cross at a shallow angle their
    // meeting line moves several times as far as the outline does.
    for (int level = kDetailLevels - 1; level > 0; --level) {
        const float segments = static_cast<float>(kSegmentsByDetail[level]);
        if (radiusPixels * (1.0f - std::cos(glm::pi<float>() / segments)) <= kOutlinePixels) return level;
    }
    return 0;
}

const char* Primitives::name(PrimitiveType type) noexcept {
    switch (type) {
        case PrimitiveType::Cube: return "cube";
        case PrimitiveType::Sphere: return "sphere";
        case PrimitiveType::Cylinder: return "cylinder";
        case PrimitiveType::Cone: return "cone";
        case PrimitiveType::Capsule: return "capsule";
        case PrimitiveType::Quad: return "quad";
        case PrimitiveType::Plane: return "plane";
    }
    return "cube";
}

std::optional<PrimitiveType> Primitives::fromName(const std::string& name) noexcept {
    static constexpr PrimitiveType kAll[] = {PrimitiveType::Cube,    PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                             PrimitiveType::Cone,    PrimitiveType::Capsule, PrimitiveType::Quad,
                                             PrimitiveType::Plane};
    if (name == "ellipsoid") return PrimitiveType::Sphere;
    for (PrimitiveType t : kAll)
        if (name == Primitives::name(t)) return t;
    return std::nullopt;
}

GameObject& Primitives::create(PrimitiveType type, const std::string& name, GameObject* parent) {
    std::string objectName = name;
    if (objectName.empty()) {
        objectName = Primitives::name(type);
        objectName[0] = static_cast<char>(objectName[0] - 'a' + 'A');
    }
    GameObject& obj = Engine::get().world().createObject(objectName, parent);
    auto* r = obj.addComponent<MeshRenderer>();
    r->setMesh(type);
    return obj;
}

}  // namespace ph
