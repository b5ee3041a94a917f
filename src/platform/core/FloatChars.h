#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ph {

/// Float text written and read without std::to_chars and std::from_chars, for standard
/// libraries that lack their floating-point forms (the browser build's). Both give what the
/// standard ones give: the game's files read and write the same in every build.
class FloatChars {
public:
    /// What std::to_chars(first, last, v) writes for a finite float: the shortest digits that read
    /// back to v (the nearest such when there are several), in fixed or scientific form,
    /// whichever is shorter ("0.001", "1e-04", "123456", "1e+10", "-0"); a whole number in fixed
    /// form exactly ("123456792").
    [[nodiscard]] static std::string shortest(float v);
    /// The longest prefix std::from_chars(first, last, v) reads as a float: its value and length,
    /// or nullopt when it reads nothing or the value is out of a float's range.
    struct Parsed {
        float value;
        size_t length;
    };
    [[nodiscard]] static std::optional<Parsed> parse(std::string_view text);
};

}  // namespace ph
