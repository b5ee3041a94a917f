#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ph {

/// The shortest text that reads back to exactly the same float, in every locale ("12.5", "3").
[[nodiscard]] std::string floatToText(float v);
/// Parses a float written in the C locale; nullopt when the whole text is not a number.
[[nodiscard]] std::optional<float> textToFloat(std::string_view text);

}  // namespace ph
