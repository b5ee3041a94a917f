#pragma once
#include <optional>
#include <string>

namespace ph {

/// When an ad of one kind is ready to show: at every ask, never, or once a load of `seconds`
/// has finished (the first load starts with the run, the next one when the last ad closed).
struct AdReadiness {
    enum class Mode { Ready, Never, Delay };
    Mode mode = Mode::Delay;
    float seconds = 0.0f;  ///< load time, for Mode::Delay

    /// Reads "ready", "never" or "delay=SECONDS" (SECONDS from 0 to 3600); nullopt otherwise.
    [[nodiscard]] static std::optional<AdReadiness> parse(const std::string& text);
    /// The text form parse() reads.
    [[nodiscard]] std::string text() const;
    [[nodiscard]] bool operator==(const AdReadiness&) const = default;
};

}  // namespace ph
