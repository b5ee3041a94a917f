#pragma once
#include <string>
#include <string_view>

namespace ph {

/// Percent-encoding for the values of a link's query, the same on every platform (no network
/// library needed): every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX with capital
/// hex digits, a space as '+'.
class UrlEscape {
public:
    /// `text` (UTF-8 or any bytes) escaped for a query value: "Pet House & co" -> "Pet+House+%26+co".
    [[nodiscard]] static std::string queryValue(std::string_view text);
};

}  // namespace ph
