// The coin balance: changed in place in the stored setting, and never wrapped round by a sum
// past the 32-bit limits (a balance edited by hand in the settings file can sit at the edge).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "shell/Coins.h"
#include "support/TestGame.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(CoinsTest, AddingAndSpendingChangesTheStoredBalanceAndStopsAtTheLimits) {
    struct Case {
        std::optional<int32_t> stored;  // nothing stored yet
        int64_t amount;
        int32_t expected;
    };
    const Case cases[] = {
        {std::nullopt, 30, 30},  {250, 100, 350},      {200, -200, 0},
        {kMax - 10, 100, kMax},  {kMax, 30, kMax},     {kMin + 5, -100, kMin},
        {-40, 30, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        test::TestGame g;
        if (c.stored) g.engine().settings().setInt("MyCoins", *c.stored);
        EXPECT_EQ(game::Coins::balance(), c.stored.value_or(0));
        EXPECT_EQ(game::Coins::add(c.amount), c.expected);
        EXPECT_EQ(g.engine().settings().getInt("MyCoins"), c.expected);
        EXPECT_EQ(game::Coins::balance(), c.expected);
    }
}

}  // namespace
