// The float text written and read without the standard library's float to_chars and from_chars:
// the same texts as the standard forms, subnormals and the edges of a float's range included.
// The browser build runs these too (there FloatText goes through FloatChars).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/core/FloatChars.h"
#include "platform/core/FloatText.h"

using ph::FloatChars;

namespace {

// Copying the bytes is the defined way to view an integer's bits as a float; a pointer cast would
// break the aliasing rules.
float fromBits(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Random finite floats of every exponent, then every power of two (where the interval that reads
// back is lopsided) and the subnormals' edges.
std::vector<float> sampleFloats(size_t randomCount) {
    // The fixed seed gives the same floats on every run, so a failure can be repeated.
    std::mt19937 random(20261230);
    std::vector<float> out;
    // Infinities and NaNs are skipped, so the loop runs until enough finite values are in the list
    // and not for a fixed number of draws.
    while (out.size() < randomCount) {
        const float v = fromBits(static_cast<uint32_t>(random()));
        if (std::isfinite(v)) out.push_back(v);
    }
    // The exponent field starts at bit 23. Field 0 with no other bits is zero itself, and 255 is
    // left out because it would be infinity.
    for (uint32_t exponent = 0; exponent < 255; ++exponent) out.push_back(fromBits(exponent << 23));
    for (uint32_t low = 1; low < 2000; ++low) out.push_back(fromBits(low));            // the smallest subnormals
    // 0x7fffff is the largest subnormal and 0x800000 the smallest normal float, so this run
    // crosses the border between them with about 2000 values on either side.
    for (uint32_t high = 0x7fffffu - 2000; high <= 0x800000u + 2000; ++high) out.push_back(fromBits(high));
    out.push_back(fromBits(0x7f7fffffu));  // the largest float
    return out;
}

TEST(FloatCharsTest, ShortestTextsReadBackExactly) {
    for (const float v : sampleFloats(20000)) {
        const std::string text = FloatChars::shortest(v);
        const auto parsed = FloatChars::parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->length, text.size()) << text;
        // The bytes are compared, not the values, because -0 == 0 would hide a lost sign.
        EXPECT_EQ(std::memcmp(&parsed->value, &v, sizeof v), 0) << text;
    }
}

TEST(FloatCharsTest, KnownTextsInBothFormsWhicheverIsShorter) {
    // The shorter text wins and a tie goes to the plain form. 100000 takes six characters and
    // "1e+05" five, so the exponent form is used; "0.001" and "1e-03" both take five, so 0.001
    // stays plain. The exponent has at least two digits and always a sign.
    const std::pair<float, const char*> cases[] = {
        {100.0f, "100"},         {1e5f, "1e+05"},           {123456.0f, "123456"},      {0.001f, "0.001"},
        {1e-4f, "1e-04"},        {1.5e-5f, "1.5e-05"},      {0.3f, "0.3"},              {-2.75f, "-2.75"},
        {16777216.0f, "16777216"}, {123456792.0f, "123456792"}, {1e10f, "1e+10"},       {-0.0f, "-0"},
        {fromBits(1), "1e-45"},  {fromBits(0x7f7fffffu), "3.4028235e+38"},             {fromBits(0x800000u), "1.1754944e-38"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(FloatChars::shortest(v), text);
}

TEST(FloatCharsTest, ReadsTheLongestNumberAtTheStartAsFromCharsDoes) {
    // "length" is how many characters the number takes up, which can be less than the whole text.
    struct Case {
        const char* text;
        bool reads;
        float value;
        size_t length;
    };
    // An exponent without digits is left unread, so "1e+" is 1 with length 1, and "0x10" stops
    // after its 0. A number that would round to zero or infinity is refused: 7e-46 is just under
    // half the smallest subnormal (about 1.4e-45), and 3.4028236e38 is past the point where
    // rounding leaves the float range. "0e99999" is a true zero, so its huge exponent does no
    // harm.
    const Case cases[] = {
        {"12.5", true, 12.5f, 4},     {"-.5", true, -0.5f, 3},     {"1.", true, 1.0f, 2},
        {"1.e5", true, 1e5f, 4},      {"1E5", true, 1e5f, 3},       {"1e", true, 1.0f, 1},
        {"1e+", true, 1.0f, 1},       {"0x10", true, 0.0f, 1},      {"00012", true, 12.0f, 5},
        {"1.4e-45", true, fromBits(1), 7}, {"0e99999", true, 0.0f, 7}, {"3.4028235e38", true, fromBits(0x7f7fffffu), 12},
        {"inf", true, INFINITY, 3},   {"-Infinity", true, -INFINITY, 9}, {"2x", true, 2.0f, 1},
        {"", false, 0, 0},            {"+1", false, 0, 0},          {" 1", false, 0, 0},
        {".", false, 0, 0},           {"-", false, 0, 0},           {"1e-50", false, 0, 0},
        {"7e-46", false, 0, 0},       {"1e39", false, 0, 0},        {"3.4028236e38", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = FloatChars::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.reads) << c.text;
        // A refused text has no value or length to compare.
        if (!parsed) continue;
        EXPECT_EQ(parsed->value, c.value) << c.text;
        EXPECT_EQ(parsed->length, c.length) << c.text;
    }
    // NaN is unequal to everything, itself included, so these texts can't go into the table above
    // and are tested with isnan.
    for (const char* nan : {"nan", "NaN", "nan(123)", "-nan"}) {
        const auto parsed = FloatChars::parse(nan);
        ASSERT_TRUE(parsed.has_value()) << nan;
        EXPECT_TRUE(std::isnan(parsed->value)) << nan;
        EXPECT_EQ(parsed->length, std::strlen(nan)) << nan;
    }
}

TEST(FloatCharsTest, FloatTextReadsAndWritesThroughTheSameForms) {
    EXPECT_EQ(ph::floatToText(1e-7f), "1e-07");
    // FloatText differs from FloatChars at this level: it drops the sign of a negative zero, which
    // FloatChars::shortest writes as "-0", and the next line accepts a leading plus, which
    // FloatChars::parse refuses.
    EXPECT_EQ(ph::floatToText(-0.0f), "0");
    EXPECT_EQ(ph::textToFloat("+2.5"), 2.5f);
    // The whole text has to be a number here. FloatChars::parse would read 2.5 from the start of
    // it and leave the "e" over.
    EXPECT_FALSE(ph::textToFloat("2.5e").has_value());
    EXPECT_FALSE(ph::textToFloat("1e40").has_value());
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has the float forms, the fallback must give exactly what they give.
TEST(FloatCharsTest, WritesAndReadsWhatTheStandardFormsDo) {
    for (const float v : sampleFloats(100000)) {
        char buf[64];
        // 64 bytes are ample, since a shortest float text stays well under 20 characters;
        // "-1.1754944e-38" has 14.
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(ec, std::errc());
        const std::string standard(buf, end);
        ASSERT_EQ(FloatChars::shortest(v), standard);
        float read = 0.0f;
        std::from_chars(standard.data(), standard.data() + standard.size(), read);
        EXPECT_EQ(FloatChars::parse(standard)->value, read) << standard;
    }
    // These texts are not ones that to_chars would write: values out of range, unfinished
    // exponents, trailing characters and a NaN with a payload. Both readers must agree on whether
    // they read and on where they stop.
    for (const char* text : {"1e-50", "7e-46", "1e39", "3.4028236e38", "1e", "0x1", ".5e-3x", "-nan(abc)"}) {
        float read = 0.0f;
        const auto [end, ec] = std::from_chars(text, text + std::strlen(text), read);
        const auto parsed = FloatChars::parse(text);
        EXPECT_EQ(parsed.has_value(), ec == std::errc()) << text;
        if (parsed) {
            EXPECT_EQ(parsed->length, static_cast<size_t>(end - text)) << text;
            // Two NaNs never compare equal, so for "-nan(abc)" only the length is checked.
            if (!std::isnan(read)) {
                EXPECT_EQ(parsed->value, read) << text;
            }
        }
    }
}
#endif

}  // namespace
