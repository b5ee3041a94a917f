#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>

#include "platform/core/FloatChars.h"

namespace ph {

// Standard libraries without floating-point to_chars and from_chars (the browser build's) go
// through FloatChars, which writes and reads the same texts.
#if defined(__cpp_lib_to_chars)
#define PH_STD_FLOAT_CHARS 1
#endif

std::string floatToText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
#ifdef PH_STD_FLOAT_CHARS
    char buf[64];
    // to_chars without a precision gives the shortest round-trip form, independent of locale.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
#else
    std::string s = FloatChars::shortest(v);
#endif
    if (s == "-0") s = "0";
    return s;
}

std::optional<float> textToFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
#ifdef PH_STD_FLOAT_CHARS
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
#else
    const auto parsed = FloatChars::parse(text);
    if (!parsed || parsed->length != text.size()) return std::nullopt;
    return parsed->value;
#endif
}

}  // namespace ph
