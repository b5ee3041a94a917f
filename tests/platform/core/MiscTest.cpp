// Random draws, the float text form and weak handles.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <set>

#include "platform/core/FloatText.h"
#include "platform/core/Random.h"
#include "support/TestGame.h"

namespace {

// Checks small value-level parts of the core: seeded random draws, the text form of floats, the
// range test before a number is converted, and weak handles. Only the handle test runs a game; the
// others call the functions directly. The random generator is shared state, so each test that
// draws seeds it first, and the float test changes the process locale and has to put it back.
TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsIncludeBothEnds) {
    ph::Random::seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(ph::Random::range(2, 5));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty range gives back its lower bound.
    EXPECT_EQ(ph::Random::range(3, 3), 3);
    for (int i = 0; i < 2000; ++i) {
        const float f = ph::Random::range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    ph::Random::seed(7);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(ph::Random::range(0, 1000));
    ph::Random::seed(7);
    for (int i = 0; i < 20; ++i) b.push_back(ph::Random::range(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(FloatTextTest, ShortestFormThatReadsBackTheSameInEveryLocale) {
    // Negative zero loses its sign in the text, so it reads back as plain zero.
    const std::pair<float, const char*> cases[] = {{12.5f, "12.5"}, {3.0f, "3"}, {0.1f, "0.1"}, {-0.0f, "0"}, {1e-7f, "1e-07"}};
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string this pointer refers to.
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma where installed
    for (auto [v, text] : cases) {
        EXPECT_EQ(ph::floatToText(v), text);
        EXPECT_EQ(ph::textToFloat(ph::floatToText(v)), v == 0.0f ? 0.0f : v);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_FALSE(ph::textToFloat("1,5").has_value());
    EXPECT_FALSE(ph::textToFloat("").has_value());
    // The whole text has to be a number; a valid start such as the 2 here is not enough.
    EXPECT_FALSE(ph::textToFloat("2x").has_value());
}

// For integer types the value is judged after its fraction is cut off, which is why 255.9 fits a
// byte and 256.0 does not. Strings and booleans do not count as numbers.
TEST(ValueTest, ANumberFitsATypeOnlyWhenTheConversionCannotOverflow) {
    using ph::fitsIn;
    using ph::Value;
    EXPECT_TRUE(fitsIn<int32_t>(Value(2147483647)));
    EXPECT_FALSE(fitsIn<int32_t>(Value(2147483648LL)));
    EXPECT_TRUE(fitsIn<int32_t>(Value(-2147483648LL)));
    EXPECT_FALSE(fitsIn<int32_t>(Value(-2147483649LL)));
    EXPECT_FALSE(fitsIn<uint32_t>(Value(-1)));
    EXPECT_TRUE(fitsIn<uint64_t>(Value(18446744073709551615ULL)));
    EXPECT_FALSE(fitsIn<int64_t>(Value(18446744073709551615ULL)));
    EXPECT_TRUE(fitsIn<uint8_t>(Value(255.9)));  // converts to 255
    EXPECT_FALSE(fitsIn<uint8_t>(Value(256.0)));
    EXPECT_TRUE(fitsIn<uint8_t>(Value(-0.5)));  // converts to 0
    EXPECT_FALSE(fitsIn<int>(Value(NAN)));
    EXPECT_FALSE(fitsIn<int>(Value(1e20)));
    // The largest float is about 3.403e38, which lies between these two cases.
    EXPECT_TRUE(fitsIn<float>(Value(3.4e38)));
    EXPECT_FALSE(fitsIn<float>(Value(3.5e38)));
    EXPECT_FALSE(fitsIn<float>(Value(INFINITY)));
    EXPECT_TRUE(fitsIn<double>(Value(1e300)));
    EXPECT_FALSE(fitsIn<int>(Value("1")));
    EXPECT_FALSE(fitsIn<int>(Value(true)));
}

TEST(HandleTest, AHandleReadsEmptyOnceItsTargetIsGoneEvenWhenTheSlotIsReused) {
    test::TestGame g;
    ph::Handle<ph::GameObject> h = &g.world().createObject("Gone");
    g.world().destroy(*h);
    // destroy only takes effect at the end of a frame, so the handle needs this step to go empty.
    g.step();
    EXPECT_FALSE(h.alive());
    ph::GameObject& fresh = g.world().createObject("Fresh");  // may take the same slot
    EXPECT_FALSE(h.alive());
    EXPECT_NE(h.get(), &fresh);
    EXPECT_THROW((void)h->name(), ph::MissingObjectError);
}

}  // namespace
