#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ph {

class Component;

/// Where on screen a press reaches a collider (input scripts aim '@' taps with it). Finding that
/// pixel takes the main camera and the touch picking, which sit above physics: the touch service
/// plugs its finder in while it runs, and without one a collider offers no point.
class ColliderScreenPoint {
public:
    /// Finds a pixel inside the projection of the world points `corners` where a press reaches `target`.
    using Finder = std::function<std::optional<glm::vec2>(const Component& target, const std::vector<glm::vec3>& corners)>;

    /// Plugs a finder in; an empty one takes it out.
    static void setFinder(Finder finder) { finder_() = std::move(finder); }
    /// The finder's pixel for `target`, or nullopt when no finder is plugged in.
    [[nodiscard]] static std::optional<glm::vec2> find(const Component& target, const std::vector<glm::vec3>& corners) {
        return finder_() ? finder_()(target, corners) : std::nullopt;
    }

private:
    static Finder& finder_() {
        static Finder f;
        return f;
    }
};

}  // namespace ph
