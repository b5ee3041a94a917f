/*
 * Scales collider shapes to world size and intersects rays with them in closed form.
 * ScaledShape::of supplies the sizes; the ray tests expect the ray already moved into the shape's
 * frame, with a unit direction. The capsule test combines its own side test with raySphere for the
 * two ends and keeps the nearest hit.
 */
#include "platform/physics/ShapeRays.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

namespace ph {
namespace {

constexpr float kTiny = 1e-4f;

float largest(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

float lengthSquared(const glm::vec3& v) { return glm::dot(v, v); }

}  // namespace

ScaledShape ScaledShape::of(const Collider::Shape& s, const glm::vec3& scale) {
    // A mirrored object has a negative scale, but sizes must stay positive.
    const glm::vec3 a = glm::abs(scale);
    ScaledShape out;
    out.kind = s.kind;
    switch (s.kind) {
        case Collider::Kind::Box: out.halfExtents = glm::max(glm::abs(s.dims) * a * 0.5f, glm::vec3(kTiny)); break;
        case Collider::Kind::Sphere: out.radius = std::max(std::abs(s.dims.x) * largest(a), kTiny); break;
        case Collider::Kind::Capsule: {
            out.axis = std::clamp(static_cast<int>(s.dims.z), 0, 2);
            const float radial = std::max(a[(out.axis + 1) % 3], a[(out.axis + 2) % 3]);
            out.radius = std::max(std::abs(s.dims.x) * radial, kTiny);
            // dims.y is the full height, caps included: height 2 and radius 0.5 leave a straight
            // part of 1. A height below the diameter leaves 0, which is a sphere.
            out.cylinder = std::max(std::abs(s.dims.y) * a[out.axis] - 2.0f * out.radius, 0.0f);
            break;
        }
    }
    return out;
}

// Intersects the ray's intervals between each pair of faces. From (-5, 0, 0) along +x with half
// extents 1, x gives 4 to 6 and the other axes only check the origin, so the hit is at 4 with
// normal (-1, 0, 0).
std::optional<ShapeHit> rayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& half) {
    float enter = -std::numeric_limits<float>::max(), leave = std::numeric_limits<float>::max();
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {  // parallel to this pair of faces
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        float near = (-half[i] - o[i]) / d[i], far = (half[i] - o[i]) / d[i];
        float s = -1.0f;  // entering through the face on the negative side
        // A ray running towards the negative side meets the positive face first.
        if (near > far) {
            std::swap(near, far);
            s = 1.0f;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    // A negative `enter` also covers a box wholly behind the origin.
    if (axis < 0 || enter < 0.0f) return std::nullopt;  // starts inside
    ShapeHit hit{enter, glm::vec3(0.0f)};
    hit.normal[axis] = sign;
    return hit;
}

std::optional<ShapeHit> raySphere(const glm::vec3& o, const glm::vec3& d, float r) {
    // For a unit direction the distance solves t² + 2bt + c = 0. From (0, 0, -5) along +z with r =
    // 1: b = -5, c = 24, disc = 1, so t = 4.
    const float b = glm::dot(o, d);
    const float c = lengthSquared(o) - r * r;
    if (c <= 0.0f) return std::nullopt;  // starts inside
    const float disc = b * b - c;
    // With the origin outside, b > 0 means the ray is leaving the centre behind.
    if (disc < 0.0f || b > 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;
    return ShapeHit{t, (o + d * t) / r};
}

std::optional<ShapeHit> rayCapsule(const glm::vec3& o, const glm::vec3& d, int axis, float half, float r) {
    glm::vec3 tip(0.0f);
    tip[axis] = half;
    // Inside (distance to the core segment at most r): not a hit.
    glm::vec3 core(0.0f);
    core[axis] = std::clamp(o[axis], -half, half);
    if (lengthSquared(o - core) <= r * r) return std::nullopt;
    std::optional<ShapeHit> best;
    // The side: the ray and the axis projected onto the plane across the capsule.
    glm::vec3 op = o, dp = d;
    op[axis] = 0.0f;
    dp[axis] = 0.0f;
    const float a = lengthSquared(dp);
    // A ray along the axis can't cross the side; only the caps can be hit.
    if (a > 1e-12f) {
        const float b = glm::dot(op, dp), c = lengthSquared(op) - r * r;
        // dp is no longer of unit length, hence the factor a; ts is still a distance along d.
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float ts = (-b - std::sqrt(disc)) / a;
            const float along = o[axis] + d[axis] * ts;
            if (ts >= 0.0f && along >= -half && along <= half) best = ShapeHit{ts, (op + dp * ts) / r};
        }
    }
    // Whole spheres are enough: a ray reaching the half hidden in the cylinder has already entered
    // the capsule elsewhere, at a smaller distance.
    for (const glm::vec3& centre : {tip, -tip}) {
        const std::optional<ShapeHit> cap = raySphere(o - centre, d, r);
        if (cap && (!best || cap->distance < best->distance)) best = ShapeHit{cap->distance, cap->normal};
    }
    return best;
}

}  // namespace ph
