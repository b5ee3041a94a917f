// Query escaping, byte by byte: the same on every platform (the browser build runs this too).
#include <gtest/gtest.h>

#include <string>

#include "platform/services/UrlEscape.h"

using ph::UrlEscape;

namespace {

TEST(UrlEscapeTest, EveryByteIsKeptOnlyWhenUnreserved) {
    const std::string unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string escaped = UrlEscape::queryValue(one);
        if (unreserved.find(static_cast<char>(b)) != std::string::npos) {
            EXPECT_EQ(escaped, one) << b;
        } else if (b == ' ') {
            EXPECT_EQ(escaped, "+");
        } else {
            char expected[4];
            std::snprintf(expected, sizeof expected, "%%%02X", b);
            EXPECT_EQ(escaped, expected) << b;
        }
    }
}

TEST(UrlEscapeTest, WholeTextsWithPlusesNulsAndMultiByteCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Pet House & co", "Pet+House+%26+co"},
        {"1+1", "1%2B1"},  // a plus of the text never reads back as a space
        {std::string("a\0b", 3), "a%00b"},
        {"\xe2\x82\xac 5", "%E2%82%AC+5"},  // the euro sign
        {"https://example.invalid/?a=b#c", "https%3A%2F%2Fexample.invalid%2F%3Fa%3Db%23c"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(UrlEscape::queryValue(text), expected) << text;
}

}  // namespace
