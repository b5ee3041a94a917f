/*
 * Keeps one sink for the whole program in a function-local static, built on first use, and
 * forwards lines to it.
 */
#include "util/DebugLines.h"

#include <utility>

namespace game {

DebugLines::Sink& DebugLines::sink() {
    static Sink s;
    return s;
}

void DebugLines::line(const glm::vec3& from, const glm::vec3& to, const ph::Color& color) {
    if (Sink& s = sink()) s(from, to, color);
}

void DebugLines::setSink(Sink s) { sink() = std::move(s); }

}  // namespace game
