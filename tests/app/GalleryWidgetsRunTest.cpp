// The built game's gallery driven by a script, as a child would play with it: the caption button
// changes the label, and the ad buttons bring up an interstitial and a rewarded video that cover
// the screen and go away again. Checked through screenshots and the event log.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameRun.h"

namespace {

// The caption card in screen pixels at 540x960 (virtual centre -85, -375, 200 x 84, scale 0.75).
constexpr test::PixelRect kCaption{131, 167, 150, 63};

size_t area(const ph::Image& img) { return size_t(img.width) * size_t(img.height); }

// The ad events of the log, each as "kind action" (with ":done" for a rewarded close that
// completed), in order.
std::vector<std::string> adEvents(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    auto value = [](const std::string& line, const std::string& key) {
        const size_t at = line.find("\"" + key + "\":\"");
        if (at == std::string::npos) return std::string();
        const size_t from = at + key.size() + 4;
        return line.substr(from, line.find('"', from) - from);
    };
    for (const std::string& line : log) {
        if (line.find("\"event\":\"ad\"") == std::string::npos) continue;
        std::string e = value(line, "kind") + " " + value(line, "action");
        if (line.find("\"completed\":true") != std::string::npos) e += ":done";
        out.push_back(e);
    }
    return out;
}

TEST(GalleryWidgetsRunTest, TheCaptionButtonChangesTheLabelWhileParticlesMove) {
    test::GameRun game("caption");
    const std::string script = game.writeFile("tap.txt", "1.0 tap @UI Root/Caption Button\n");
    ASSERT_EQ(game.run("--headless --fps 20 --scene Gallery --frames 36 --script " + script + " --screenshot 17:" +
                       game.file("before.png") + " --screenshot 30:" + game.file("after.png") +
                       " --screenshot 36:" + game.file("later.png")),
              0);
    const ph::Image before = game.screenshot("before.png");
    const ph::Image after = game.screenshot("after.png");
    const ph::Image later = game.screenshot("later.png");
    ASSERT_FALSE(before.empty() || after.empty() || later.empty());
    EXPECT_GT(test::distinctColours(before), 200u) << "the picture looks blank";
    EXPECT_GT(test::changedPixels(before, after, kCaption), 400u) << "the caption did not change";
    // Without a tap in between the caption stays as it is while the particles go on moving.
    EXPECT_LT(test::changedPixels(after, later, kCaption), 20u);
    EXPECT_GT(test::changedPixels(after, later), 300u) << "nothing moved between the frames";
}

TEST(GalleryWidgetsRunTest, AdOverlaysCoverTheScreenAndCloseAgain) {
    test::GameRun game("ads");
    // At 10 frames a second (the overlays count in time, not frames): page over twice to the ad
    // buttons, show an interstitial and close it at its close button once that is up (after
    // 1.5 s), then watch a rewarded video to its end (5 s).
    const std::string script = game.writeFile("ads.txt",
                                              "1.0 tap @UI Root/Page Button\n"
                                              "1.5 tap @UI Root/Page Button\n"
                                              "2.5 tap @UI Root/Pages/Ads Page/Interstitial\n"
                                              "4.5 tap 486 906\n"
                                              "5.5 tap @UI Root/Pages/Ads Page/Rewarded\n");
    std::string shots;
    for (const auto& [frame, name] : {std::pair{23, "game"}, {42, "interstitial"}, {50, "closed"},
                                      {70, "rewarded"}, {113, "rewarded-done"}})
        shots += " --screenshot " + std::to_string(frame) + ":" + game.file(std::string(name) + ".png");
    ASSERT_EQ(game.run("--headless --fps 10 --ads ready --scene Gallery --frames 115 --script " + script + " --log " +
                       game.file("events.txt") + shots),
              0);
    const ph::Image plain = game.screenshot("game.png");
    ASSERT_FALSE(plain.empty());
    for (const char* up : {"interstitial.png", "rewarded.png"}) {
        const ph::Image shot = game.screenshot(up);
        EXPECT_GT(test::changedPixels(plain, shot), area(plain) * 8 / 10) << up << ": the ad does not cover the screen";
    }
    for (const char* gone : {"closed.png", "rewarded-done.png"}) {
        const ph::Image shot = game.screenshot(gone);
        EXPECT_LT(test::changedPixels(plain, shot), area(plain) / 10) << gone << ": the ad is still up";
    }
    const std::vector<std::string> expected{
        "interstitial requested", "interstitial shown",   "interstitial closed",     "rewarded requested",
        "rewarded shown",         "rewarded completed", "rewarded closed:done"};
    EXPECT_EQ(adEvents(game.lines("events.txt")), expected);
}

}  // namespace
