#pragma once
#include <optional>

#include <glm/vec4.hpp>

namespace test {

/// The pixel at the middle of the current GL window as the X server holds it (what the player
/// sees), or nothing when the window is not an X11 one.
std::optional<glm::u8vec4> shownWindowPixel();

}  // namespace test
