// The grown-up check before links out of the game: off, a link opens at once; on, it opens only
// after the number written in words is held for 3 seconds, and the check blocks the game and can
// always be left by its close button or the back key.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/GrownUpCheck.h"
#include "platform/services/OverlayHost.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"

namespace {

using ph::GrownUpCheck;
using test::TestGame;

TestGame::Options withCheck(bool on) {
    TestGame::Options o;
    o.extra.deployment = {{"parentalGate", on}};
    return o;
}

std::vector<std::string> urls(const TestGame& g) {
    std::vector<std::string> out;
    for (auto& e : g.events("url")) out.push_back(e["url"].get<std::string>());
    return out;
}

int rightButton(const GrownUpCheck& check) {
    for (int i = 0; i < GrownUpCheck::kButtons; ++i)
        if (check.numberOn(i) == check.number()) return i;
    return -1;
}

TEST(GrownUpCheckTest, WithTheCheckOffALinkOpensAtOnceAsBefore) {
    TestGame g(withCheck(false));
    GrownUpCheck::openLink("https://example.com/help");
    EXPECT_EQ(urls(g), std::vector<std::string>{"https://example.com/help"});
    EXPECT_EQ(GrownUpCheck::current(), nullptr);
    EXPECT_FALSE(ph::service<ph::OverlayHost>()->modalOpen());
    EXPECT_TRUE(g.events("grownup").empty());
}

TEST(GrownUpCheckTest, WithTheCheckOnALinkWaitsForTheNumberHeldThreeSeconds) {
    TestGame g(withCheck(true));
    GrownUpCheck::openLink("https://example.com/help");
    GrownUpCheck::openLink("mailto:someone@example.com");  // a second link while the check is up: dropped
    GrownUpCheck* check = GrownUpCheck::current();
    ASSERT_NE(check, nullptr);
    g.step();
    EXPECT_TRUE(ph::service<ph::OverlayHost>()->modalOpen());
    EXPECT_TRUE(ph::Input::get().blocked());
    EXPECT_TRUE(urls(g).empty());
    // Four different numbers from 1 to 9, one of them asked for in words.
    std::set<int> numbers;
    for (int i = 0; i < GrownUpCheck::kButtons; ++i) numbers.insert(check->numberOn(i));
    EXPECT_EQ(numbers.size(), size_t(GrownUpCheck::kButtons));
    EXPECT_GE(*numbers.begin(), 1);
    EXPECT_LE(*numbers.rbegin(), 9);
    EXPECT_EQ(check->question().find(std::to_string(check->number())), std::string::npos) << "written in words";
    // The line for the grown-up and the four numbers are drawn on top of everything.
    test::RecordingCanvas canvas;
    g.step();
    EXPECT_NE(canvas.text(check->question()), nullptr);
    EXPECT_NE(canvas.text(std::to_string(check->number())), nullptr);

    const glm::vec2 screen = g.engine().screenSize();
    g.press(GrownUpCheck::buttonRect(screen, rightButton(*check)).centre());
    g.advance(GrownUpCheck::kHoldSeconds - 0.1f);
    EXPECT_TRUE(urls(g).empty());
    EXPECT_GT(check->held(), 2.5f);
    g.advance(0.2f);
    EXPECT_EQ(urls(g), std::vector<std::string>{"https://example.com/help"});
    EXPECT_EQ(GrownUpCheck::current(), nullptr);
    g.release();
    g.step(2);
    EXPECT_FALSE(ph::Input::get().blocked());
    EXPECT_EQ(urls(g).size(), 1u);
}

TEST(GrownUpCheckTest, EachCheckAsksAnewAndTheBackKeyLeavesIt) {
    TestGame g(withCheck(true));
    std::set<std::pair<int, int>> asked;  // (number, its button)
    for (int round = 0; round < 8; ++round) {
        GrownUpCheck::openLink("https://example.com/help");
        GrownUpCheck* check = GrownUpCheck::current();
        ASSERT_NE(check, nullptr);
        asked.insert({check->number(), rightButton(*check)});
        g.step();
        g.back();
        g.step();
        EXPECT_EQ(GrownUpCheck::current(), nullptr);
    }
    EXPECT_GT(asked.size(), 4u) << "the number and its place change from one check to the next";
    EXPECT_TRUE(urls(g).empty());
    EXPECT_EQ(g.countEvents("grownup", {{"action", "closed"}}), 8);
}

}  // namespace
