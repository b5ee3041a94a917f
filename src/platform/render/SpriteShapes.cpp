/*
 * Turns a shape layer into a signed distance in pixels, negative inside. The constructor does the
 * work that doesn't depend on the point: it picks the kind from the layer's name and builds
 * corners or the drop's circle. After that, at() can be asked about point after point, and it
 * passes the geometry to the distance helpers. The field keeps a reference to the layer and reads
 * its settings on each call, so the layer must outlive it.
 */
#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace ph::sprite {
namespace {

// Keeps the smallest squared distance to an edge and takes one root at the end. The list must not
// be empty, as v[0] is read first.
float sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed by a horizontal ray from p flips the sign, so an odd number of
        // crossings means inside and either winding order works.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Capping r at the shorter half side is what lets a pill pass that value: with half (50, 20) and r
// 20, the point (50, 0) gives q (20, 0) and distance 0.
float sdRoundedBox(glm::vec2 p, glm::vec2 half, float r) {
    r = std::min(r, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdEllipse(glm::vec2 p, glm::vec2 half) {
    // First-order distance: the implicit function over its gradient's length.
    const float k0 = glm::length(p / half);
    const float k1 = glm::length(p / (half * half));
    // At the centre both lengths vanish, so this avoids 0 / 0 and returns the depth to the nearer
    // side.
    if (k1 < 1e-6f) return -std::min(half.x, half.y);
    return k0 * (k0 - 1.0f) / k1;
}

float sdHeart(glm::vec2 p) {
    // A heart 1.207 wide and 1.104 tall, its tip at the origin (two round lobes over a point).
    p.x = std::abs(p.x);
    auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
    // Beyond this diagonal the nearest edge is the round lobe, centred at (0.25, 0.75).
    if (p.y + p.x > 1.0f) return std::sqrt(dot2(p - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    const float a = dot2(p - glm::vec2(0.0f, 1.0f));
    // Squared distance to the straight side x = y, held at the tip for points below it; a is the
    // distance to the notch at (0, 1).
    const float b = dot2(p - 0.5f * std::max(p.x + p.y, 0.0f));
    return std::sqrt(std::min(a, b)) * (p.x - p.y > 0.0f ? 1.0f : -1.0f);
}

// Corners alternate between the two radii, starting at the top: 5 points give 10 corners, 36
// degrees apart.
std::vector<glm::vec2> starPoints(int points, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

std::vector<glm::vec2> regularPolygon(int sides, float r) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

Shape shapeOf(const std::string& s) {
    if (s == "circle") return Shape::Circle;
    if (s == "ellipse") return Shape::Ellipse;
    if (s == "rect") return Shape::Rect;
    if (s == "rounded-rect") return Shape::RoundedRect;
    if (s == "pill") return Shape::Pill;
    if (s == "ring") return Shape::Ring;
    if (s == "heart") return Shape::Heart;
    if (s == "drop") return Shape::Drop;
    return Shape::Polygon;  // star, polygon, triangle
}


}  // namespace

ShapeField::ShapeField(const RecipeLayer& l, glm::vec2 h) : layer(l), half(h), kind(shapeOf(l.shape)) {
    const float r = std::min(half.x, half.y);
    // Corners are built this much closer in and at() grows the outline back: with r 64 and
    // rounding 8 they lie at 56, and the rounded tips still reach 64.
    polyRound = std::clamp(layer.roundness, 0.0f, r * 0.5f);
    if (layer.shape == "star") {
        // Stars fill the layer: their points reach the top, the sides and (nearly) the bottom.
        poly = starPoints(layer.points, r - polyRound, (r - polyRound) * std::clamp(layer.inner, 0.05f, 1.0f));
    } else if (layer.shape == "polygon") {
        poly = regularPolygon(layer.sides, r - polyRound);
    } else if (layer.shape == "triangle") {
        poly = regularPolygon(3, r - polyRound);
    } else if (layer.shape == "drop") {
        dropRadius = std::min(half.x, half.y * 0.62f);
        dropCentre = {0.0f, -half.y + dropRadius};
        const glm::vec2 tip{0.0f, half.y};
        const float dist = tip.y - dropCentre.y;
        const float s = std::clamp(dropRadius / dist, 0.0f, 0.999f);
        const float c = std::sqrt(1.0f - s * s);
        // The two lower corners are where lines from the tip touch the circle, so the straight
        // sides run into the round bottom without a kink.
        poly = {tip, dropCentre + glm::vec2(-c, s) * dropRadius, dropCentre + glm::vec2(c, s) * dropRadius};
    }
}

float ShapeField::at(glm::vec2 p) const {
    const float r = std::min(half.x, half.y);
    switch (kind) {
        case Shape::Circle: return glm::length(p) - r;
        case Shape::Ellipse: return sdEllipse(p, half);
        case Shape::Rect: return sdRoundedBox(p, half, 0.0f);
        case Shape::RoundedRect: return sdRoundedBox(p, half, layer.radius * 2.0f * r);
        case Shape::Pill: return sdRoundedBox(p, half, r);
        case Shape::Ring: {
            // The band lies inside the outer radius: r 50 and thickness 0.3 give t 15, covering 35
            // to 50.
            const float t = std::clamp(layer.thickness, 0.01f, 1.0f) * r;
            return std::abs(glm::length(p) - (r - t * 0.5f)) - t * 0.5f;
        }
        case Shape::Heart: {
            // Pixels per heart unit, limited by the tighter side: a 120 by 120 box gives about
            // 99.4, from the width. The point is shifted so the tip sits below the centre, and the
            // result is scaled back to pixels.
            const float k = std::min(2.0f * half.x / 1.207f, 2.0f * half.y / 1.104f);
            const glm::vec2 h{p.x / k, (p.y + 1.104f * k * 0.5f) / k};
            return sdHeart(h) * k;
        }
        // The union of circle and triangle; deep inside, the value can understate the true depth.
        case Shape::Drop: return std::min(glm::length(p - dropCentre) - dropRadius, sdPolygon(p, poly));
        case Shape::Polygon: break;
    }
    return sdPolygon(p, poly) - polyRound;
}

}  // namespace ph::sprite
