#include "platform/core/FloatChars.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ph {
namespace {

// A decimal number digits × 10^exponent with no trailing zero in its digits (0 is 0 × 10^0).
struct Decimal {
    uint64_t digits = 0;
    int exponent = 0;
};

Decimal trimmed(Decimal d) {
    if (d.digits == 0) return {0, 0};
    while (d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
    return d;
}

int digitCount(uint64_t n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

double valueOf(Decimal d) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits), d.exponent);
    return std::strtod(text, nullptr);
}

bool readsBackAs(Decimal d, float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits), d.exponent);
    return std::strtof(text, nullptr) == v;
}

// v (finite, above 0) rounded to `count` significant digits.
Decimal rounded(float v, int count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(v));
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) d.digits = d.digits * 10 + static_cast<uint64_t>(*p - '0');
    d.exponent = std::atoi(p + 1) - (count - 1);
    return d;
}

// The fewest significant digits that read back to v; among those of that length, the nearest to
// v. The nearest number of a length is the rounded one; when it falls just outside the interval
// that reads back to v (the interval is lopsided at powers of two), its neighbour may not.
Decimal shortestDigits(float v) {
    for (int count = 1; count <= 9; ++count) {
        const Decimal nearest = rounded(v, count);
        if (readsBackAs(nearest, v)) return trimmed(nearest);
        Decimal best;
        double bestDistance = -1.0;
        for (const int64_t step : {int64_t(-1), int64_t(1)}) {
            Decimal d = nearest;
            d.digits = static_cast<uint64_t>(static_cast<int64_t>(d.digits) + step);
            if (d.digits == 0 || !readsBackAs(d, v)) continue;
            const double distance = std::fabs(valueOf(d) - static_cast<double>(v));
            if (bestDistance < 0.0 || distance < bestDistance) {
                best = d;
                bestDistance = distance;
            }
        }
        if (bestDistance >= 0.0) return trimmed(best);
    }
    return trimmed(rounded(v, 9));  // nine digits always read back
}

std::string scientific(const std::string& digits, int pointExponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) s += "." + digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", pointExponent < 0 ? '-' : '+', std::abs(pointExponent));
    return s + exponent;
}

// v written without an exponent with the shortest digits. A whole number is written exactly (the
// nearest of the equally short texts that read back, "123456792" rather than "123456790").
std::string fixed(float v, const std::string& digits, int pointExponent) {
    const int count = static_cast<int>(digits.size());
    if (pointExponent < 0) return "0." + std::string(static_cast<size_t>(-pointExponent - 1), '0') + digits;
    if (count <= pointExponent + 1) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
        return whole;
    }
    return digits.substr(0, static_cast<size_t>(pointExponent + 1)) + "." +
           digits.substr(static_cast<size_t>(pointExponent + 1));
}

bool sameLetters(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of "inf", "infinity", "nan" or "nan(chars)" at `at`, or 0.
size_t specialLength(std::string_view text, size_t at) {
    if (sameLetters(text, at, "infinity")) return 8;
    if (sameLetters(text, at, "inf")) return 3;
    if (!sameLetters(text, at, "nan")) return 0;
    size_t end = at + 3;
    if (end < text.size() && text[end] == '(') {
        size_t close = end + 1;
        while (close < text.size() && (std::isalnum(static_cast<unsigned char>(text[close])) || text[close] == '_'))
            ++close;
        if (close < text.size() && text[close] == ')') return close + 1 - at;
    }
    return 3;
}

}  // namespace

std::string FloatChars::shortest(float v) {
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0.0f) return sign + "0";
    const Decimal d = shortestDigits(std::fabs(v));
    const std::string digits = std::to_string(d.digits);
    const int pointExponent = d.exponent + digitCount(d.digits) - 1;  // the first digit's power of ten
    const std::string sci = scientific(digits, pointExponent);
    const std::string fix = fixed(std::fabs(v), digits, pointExponent);
    return sign + (sci.size() < fix.size() ? sci : fix);
}

std::optional<FloatChars::Parsed> FloatChars::parse(std::string_view text) {
    size_t at = text.empty() || text[0] != '-' ? 0 : 1;
    if (const size_t special = specialLength(text, at)) {
        const std::string word(text.substr(0, at + special));
        return Parsed{std::strtof(word.c_str(), nullptr), at + special};
    }
    // digits [. digits] [e [sign] digits], at least one digit before the exponent
    size_t digits = 0;
    bool nonZero = false;
    for (; at < text.size() && isDigit(text[at]); ++at, ++digits) nonZero |= text[at] != '0';
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at, ++digits) nonZero |= text[at] != '0';
    }
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            while (exponent < text.size() && isDigit(text[exponent])) ++exponent;
            at = exponent;
        }
    }
    const std::string number(text.substr(0, at));
    const float value = std::strtof(number.c_str(), nullptr);
    // Too large becomes infinity and too small zero: neither is the number written.
    if (std::isinf(value) || (value == 0.0f && nonZero)) return std::nullopt;
    return Parsed{value, at};
}

}  // namespace ph
