#pragma once
#include <optional>
#include <string>

#include "platform/render/MeshData.h"

namespace ph {

class GameObject;

/// The built-in meshes. An ellipsoid is a sphere with a non-uniform scale.
enum class PrimitiveType { Cube, Sphere, Cylinder, Cone, Capsule, Quad, Plane };

/// Builds the primitive meshes and objects that show them.
/// Sizes: cube 1 on a side; sphere 1 across; cylinder and capsule 1 across and 2 tall; cone 1
/// across and 1 tall (base at y = -0.5, tip at +0.5); quad 1 by 1 in the xy plane facing -z (the
/// camera); plane 10 by 10 in the xz plane facing +y. All are centred on their origin.
class Primitives {
public:
    /// Levels of detail of spheres and capsules: 0 the finest (32 segments around), then 24, 16,
    /// 12 and 8 segments; the others have one mesh.
    static constexpr int kDetailLevels = 5;
    /// The mesh of a primitive at a level of detail (built each call: the renderer caches them).
    [[nodiscard]] static MeshData build(PrimitiveType type, int detail = 0);
    /// True for the primitives drawn with levels of detail (sphere, capsule).
    [[nodiscard]] static bool hasDetailLevels(PrimitiveType type) noexcept;
    /// The coarsest level whose outline stays within half a pixel of the finest one for a sphere
    /// or capsule of this radius on screen, in pixels.
    [[nodiscard]] static int detailFor(float radiusPixels) noexcept;
    /// The content name of a primitive ("cube", "sphere" ...).
    [[nodiscard]] static const char* name(PrimitiveType type) noexcept;
    /// The primitive for a content name; "ellipsoid" is the sphere.
    [[nodiscard]] static std::optional<PrimitiveType> fromName(const std::string& name) noexcept;
    /// A new object with a mesh renderer showing the primitive (lit white "Standard" material).
    static GameObject& create(PrimitiveType type, const std::string& name = {}, GameObject* parent = nullptr);
    /// Makes every triangle face the way its vertex normals point; recomputes the bounds.
    static void orientOutward(MeshData& mesh);
};

}  // namespace ph
