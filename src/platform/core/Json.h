#pragma once
// The whole JSON library, for the files that build or inspect values (headers include Value.h).
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

namespace ph {

/// True when `v` is a number that converts to T without overflow: for an integer type, a value
/// whose whole part is in T's range (a conversion drops the fraction); for a floating type, a
/// value within T's finite range. Converting a number that does not fit is undefined behaviour.
template <class T>
[[nodiscard]] bool fitsIn(const Value& v) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "fitsIn is for number types");
    if (!v.is_number()) return false;
    if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) return std::in_range<T>(v.get<uint64_t>());
        if (v.is_number_integer()) return std::in_range<T>(v.get<int64_t>());
        const double d = v.get<double>();  // NaN fails both comparisons
        return d > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
               d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    } else {
        return std::abs(v.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max());
    }
}

}  // namespace ph
