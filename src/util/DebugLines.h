#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace game {

/// Where the touch helpers send the rays and segments they draw for development views. Until a
/// sink is set (the renderer's debug drawing, or a test) the lines go nowhere; nothing is logged.
class DebugLines {
public:
    using Sink = std::function<void(const glm::vec3& from, const glm::vec3& to, const ph::Color& color)>;

    /// Draws a segment in world units for the current frame.
    static void line(const glm::vec3& from, const glm::vec3& to, const ph::Color& color);
    /// Replaces the sink (an empty one drops the lines).
    static void setSink(Sink sink);

private:
    static Sink& sink();
};

}  // namespace game
