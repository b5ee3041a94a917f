#include "shell/Coins.h"

#include <algorithm>
#include <limits>

#include "platform/core/Settings.h"
#include "shell/SettingKeys.h"

namespace game {

int32_t Coins::balance() { return ph::Settings::get().getInt(keys::MyCoins); }

int32_t Coins::add(int64_t amount) {
    // A settings file written from outside may hold any balance: the sum is taken wide and clamped.
    using Limits = std::numeric_limits<int32_t>;
    const int64_t sum = int64_t{balance()} + amount;
    const auto next = static_cast<int32_t>(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
    ph::Settings::get().setInt(keys::MyCoins, next);
    return next;
}

}  // namespace game
