#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace ph {

/// Lines for a development view: rays of touch queries, paths, bounds. They are kept for their
/// duration in every run, and drawn above the world only when the debug view is on
/// (setVisible(true), or the environment variable PETHOUSE_DEBUG_DRAW=1 at start).
class DebugDraw {
public:
    struct Line {
        glm::vec3 from{0.0f}, to{0.0f};
        Color color;
        double expires = 0.0;  ///< scaled game time after which the line goes
    };

    /// A line from `from` to `to` (world units) shown for `duration` seconds of game time (0: this frame).
    static void line(const glm::vec3& from, const glm::vec3& to, Color color = {1, 1, 1, 1}, float duration = 0.0f);
    /// A line from `origin` along `direction` (its length is the line's length).
    static void ray(const glm::vec3& origin, const glm::vec3& direction, Color color = {1, 1, 1, 1},
                    float duration = 0.0f);

    static void setVisible(bool on) noexcept { visible_ = on; }
    [[nodiscard]] static bool visible() noexcept { return visible_; }
    /// The lines being kept.
    [[nodiscard]] static const std::vector<Line>& lines() noexcept { return lines_; }
    /// Drops the lines whose time is over (the render service calls this after each frame).
    static void expire(double now);
    static void clear() noexcept { lines_.clear(); }

    static constexpr size_t kMaxLines = 20000;  ///< oldest lines go first past this

private:
    static inline std::vector<Line> lines_;
    static inline bool visible_ = false;
};

}  // namespace ph
