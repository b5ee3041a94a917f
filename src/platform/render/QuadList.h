#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ph {

/// A vertex of the sprite batch: position, texture coordinates, premultiplied colour.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 color;
};

/// Consecutive triangles that share one texture: one draw call.
struct SpriteRun {
    unsigned texture = 0;
    uint32_t first = 0;
    uint32_t count = 0;
};

/// Textured triangles gathered for one draw (world sprites, particles, a canvas layer). Storage
/// is kept between frames: clear() keeps the capacity, so steady frames allocate nothing.
class QuadList {
public:
    void clear() noexcept {
        vertices_.clear();
        runs_.clear();
    }
    [[nodiscard]] bool empty() const noexcept { return vertices_.empty(); }
    [[nodiscard]] const std::vector<SpriteVertex>& vertices() const noexcept { return vertices_; }
    [[nodiscard]] const std::vector<SpriteRun>& runs() const noexcept { return runs_; }

    /// Triangles added from now on sample this texture.
    void setTexture(unsigned texture) {
        if (!runs_.empty() && runs_.back().texture == texture) return;
        if (!runs_.empty() && runs_.back().count == 0) {
            runs_.back().texture = texture;
            return;
        }
        runs_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
    }
    /// A quad from corners in order bottom left, bottom right, top right, top left.
    void quad(const glm::vec3* p, const glm::vec2* uv, glm::u8vec4 color) {
        triangle(p[0], uv[0], p[1], uv[1], p[2], uv[2], color);
        triangle(p[0], uv[0], p[2], uv[2], p[3], uv[3], color);
    }
    void triangle(const glm::vec3& a, glm::vec2 ua, const glm::vec3& b, glm::vec2 ub, const glm::vec3& c, glm::vec2 uc,
                  glm::u8vec4 color) {
        vertices_.push_back({a, ua, color});
        vertices_.push_back({b, ub, color});
        vertices_.push_back({c, uc, color});
        runs_.back().count += 3;
    }

    /// A straight-alpha colour as the batch wants it: premultiplied; additive keeps colour, drops alpha.
    [[nodiscard]] static glm::u8vec4 pack(const glm::vec4& c, bool additive = false) {
        auto byte = [](float v) { return static_cast<uint8_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f); };
        return {byte(c.x * c.w), byte(c.y * c.w), byte(c.z * c.w), additive ? uint8_t{0} : byte(c.w)};
    }

    /// A hash of every vertex and texture: equal from one frame to the next when nothing changed.
    [[nodiscard]] uint64_t signature() const noexcept {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        auto mix = [&h](const void* data, size_t bytes) {
            const auto* b = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
        };
        mix(vertices_.data(), vertices_.size() * sizeof(SpriteVertex));
        for (const SpriteRun& r : runs_) mix(&r, sizeof r);
        return h;
    }
    /// The bounds (x0, y0, x1, y1) of the vertices from `begin` to `end`.
    [[nodiscard]] glm::vec4 bounds(uint32_t begin, uint32_t end) const noexcept {
        glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (uint32_t i = begin; i < end && i < vertices_.size(); ++i) {
            const glm::vec3& p = vertices_[i].position;
            b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
        }
        return b;
    }
    /// Adds the triangles of `from` between vertices `begin` and `end`, with their textures.
    void append(const QuadList& from, uint32_t begin, uint32_t end) {
        for (const SpriteRun& r : from.runs_) {
            const uint32_t b = std::max(begin, r.first), e = std::min(end, r.first + r.count);
            if (e <= b) continue;
            setTexture(r.texture);
            vertices_.insert(vertices_.end(), from.vertices_.begin() + b, from.vertices_.begin() + e);
            runs_.back().count += e - b;
        }
    }
    /// True when a triangle's bounds reach into the box (x0, y0)-(x1, y1), in the list's units.
    [[nodiscard]] bool overlaps(const glm::vec4& box) const noexcept {
        for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
            const glm::vec3 &a = vertices_[i].position, &b = vertices_[i + 1].position, &c = vertices_[i + 2].position;
            const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
            const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
            if (x0 < box.z && x1 > box.x && y0 < box.w && y1 > box.y) return true;
        }
        return false;
    }

private:
    std::vector<SpriteVertex> vertices_;
    std::vector<SpriteRun> runs_;
};

}  // namespace ph
