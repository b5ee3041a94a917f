#pragma once
#include <cstdint>

namespace game {

/// The coin balance, kept in the stored setting "MyCoins" and changed in place, at once, by
/// whoever earns or spends coins.
struct Coins {
    /// The stored balance (0 while none is stored).
    [[nodiscard]] static int32_t balance();
    /// Adds `amount` (negative to spend) to the stored balance, writes it and returns it. A sum
    /// past the limits of a 32-bit integer stops at the limit instead of wrapping round.
    static int32_t add(int64_t amount);
};

}  // namespace game
