/*
 * Converts an ad's readiness between its text form and a mode with a load time; parse() accepts
 * what text() writes for values in range.
 */
#include "platform/services/AdReadiness.h"

#include "platform/core/FloatText.h"

namespace ph {

std::optional<AdReadiness> AdReadiness::parse(const std::string& text) {
    if (text == "ready") return AdReadiness{Mode::Ready, 0.0f};
    if (text == "never") return AdReadiness{Mode::Never, 0.0f};
    constexpr std::string_view kDelay = "delay=";
    // rfind from position 0 can match only at the start, so it is a prefix test.
    if (text.rfind(kDelay, 0) != 0) return std::nullopt;
    const auto seconds = textToFloat(std::string_view(text).substr(kDelay.size()));
    // The range test is negated as a whole so that NaN, which fails both comparisons, is refused
    // too.
    if (!seconds || !(*seconds >= 0.0f && *seconds <= 3600.0f)) return std::nullopt;
    return AdReadiness{Mode::Delay, *seconds};
}

std::string AdReadiness::text() const {
    switch (mode) {
        case Mode::Ready: return "ready";
        case Mode::Never: return "never";
        case Mode::Delay: break;
    }
    return "delay=" + floatToText(seconds);
}

}  // namespace ph
