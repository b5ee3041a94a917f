// Links: query escaping, which links are handed to the system, the url event, and quitting.
#include <gtest/gtest.h>

#include "platform/services/Application.h"
#include "support/TestGame.h"

using ph::Application;

namespace {

TEST(ApplicationTest, EscapingPercentEncodesUtf8AndWritesSpacesAsPlus) {
    // Encoding goes byte by byte: é is the two bytes C3 A9 and becomes %C3%A9, with upper-case hex
    // digits. Each space gives its own plus, so two in a row stay two.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Pet House", "Pet+House"},
        {"a  b", "a++b"},
        {"1+1=2", "1%2B1%3D2"},  // a plus of the text is encoded, so it cannot be taken for a space
        {"unreserved-._~AZaz09", "unreserved-._~AZaz09"},
        {"?&=#/%", "%3F%26%3D%23%2F%25"},
        {"caf\xc3\xa9", "caf%C3%A9"},               // é
        {"\xf0\x9f\x90\xb1 cat", "%F0%9F%90%B1+cat"},  // a four-byte character
        {"line\nbreak", "line%0Abreak"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Application::escapeQueryValue(text), expected) << text;
}

TEST(ApplicationTest, OnlyWebAndMailLinksGoToTheSystem) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.com/", true},
        {"HTTP://example.com", true},
        {"mailto:someone@example.com?subject=Hi%20there", true},
        {"mailto:INSERT EMAIL ID HERE?subject=x", true},
        {"PASTE YOUR GOOGLE PLAYSTORE URL HERE", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(Application::isOpenable(url), openable) << url;
}

TEST(ApplicationTest, TestsLogLinksWithoutOpeningThemAndQuitEndsTheRun) {
    test::TestGame g;
    // Both calls return false, yet each must leave a url event, in call order, with the text
    // exactly as it was passed.
    EXPECT_FALSE(Application::openUrl("https://example.com/"));
    EXPECT_FALSE(Application::openUrl("PASTE YOUR GOOGLE PLAYSTORE URL HERE"));
    auto urls = g.events("url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0]["url"], "https://example.com/");
    EXPECT_EQ(urls[0]["opened"], false);
    EXPECT_EQ(urls[1]["url"], "PASTE YOUR GOOGLE PLAYSTORE URL HERE");
    auto debug = g.events("debug");
    ASSERT_EQ(debug.size(), 1u);  // only the placeholder gets a line of its own
    EXPECT_NE(debug[0]["text"].get<std::string>().find("not a web or mail link"), std::string::npos);

    // Checked before the call too, so that the flag seen afterwards can only come from quit(). No
    // frame is stepped in between: the request and its event are there as soon as quit() returns.
    EXPECT_FALSE(g.engine().quitRequested());
    Application::quit();
    EXPECT_TRUE(g.engine().quitRequested());
    EXPECT_EQ(g.events("quit").size(), 1u);
}

}  // namespace
