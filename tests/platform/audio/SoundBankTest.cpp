// The game's sound bank as the real assets render it at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "support/AudioSupport.h"
#include "support/TestGame.h"
#include "platform/core/SourceTree.h"

namespace {

// Starts a game on the real assets and measures the clips its sound bank serves by name: level,
// format, the seam of loops and the silent edges of one-shots. The fixture owns the game, and each
// of its tests reaches the bank through test::audio(). Two tests also parse sounds.json, one to
// tell loops from one-shots, the other to render recipes a second time and compare the samples.
const std::string kSoundsFile = ph::sourceTreeDir() + "/assets/sounds.json";

ph::Value soundsFile() {
    std::ifstream in(kSoundsFile);
    return ph::Value::parse(in);
}

struct Level {
    float peak = 0.0f;
    double rms = 0.0;
};
// Squares are summed as doubles, since a float total would drop small terms over tens of thousands
// of samples. Samples of 0.5 and -0.5 give a peak of 0.5 and an rms of 0.5.
Level levelOf(const ph::AudioClip& c) {
    Level l;
    for (float x : c.data()) {
        l.peak = std::max(l.peak, std::abs(x));
        l.rms += double(x) * x;
    }
    l.rms = std::sqrt(l.rms / double(c.data().size()));
    return l;
}

// The sounds the rooms, the menu, the mini game and the large-pet scene play.
const char* const kGameSounds[] = {
    "snoring", "fart", "yippee", "tickling", "loo", "jump", "flush", "gym", "slap", "punch", "dance", "headhit",
    "menu-music", "bedroom-music", "tv-tap", "tv-run", "door", "shower", "scrub", "toothbrush",
    "fairy-music", "flight", "win", "dino-roar", "dino-steps", "scream"};

class SoundBankTest : public ::testing::Test {
protected:
    SoundBankTest() : g(realAssets()) {}
    // Static because the constructor calls it to initialise g, before the game exists.
    static test::TestGame::Options realAssets() {
        test::TestGame::Options o;
        o.realAssets = true;
        return o;
    }
    test::TestGame g;
};

TEST_F(SoundBankTest, EverySoundTheGamePlaysIsThereAndAudible) {
    ph::SoundBank& bank = test::audio().bank();
    for (const char* name : kGameSounds) {
        ph::AudioClipPtr c = bank.clip(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->name(), name);
        EXPECT_EQ(c->channels(), 1) << name;
        EXPECT_EQ(c->frequency(), 44100) << name;
        EXPECT_GT(c->length(), 0.1f) << name;
        const Level l = levelOf(*c);
        EXPECT_GT(l.peak, 0.2f) << name;
        EXPECT_LE(l.peak, 1.0f) << name;
        // The peak alone would accept a lone click: one sample of 1.0 in a second of silence has
        // an rms of about 0.005, well under this floor.
        EXPECT_GT(l.rms, 0.02) << name << " is nearly silent";
    }
}

TEST_F(SoundBankTest, LoopsJoinWithoutAClickAndOneShotsStartAndEndSilent) {
    const ph::Value file = soundsFile();
    for (auto& [name, recipe] : file["sounds"].items()) {
        ph::AudioClipPtr c = test::audio().bank().clip(name);
        ASSERT_TRUE(c) << name;
        const auto d = c->data();
        if (recipe.contains("loop") && recipe["loop"] != false) {
            // The step from the last sample back to the first is no bigger than the steps the
            // sound takes anyway in the 50 ms on either side of the seam.
            const size_t around = std::min<size_t>(2205, d.size() / 2);
            // Starts above zero so that a loop with nearly flat edges still has some tolerance.
            // Each i compares one pair counted from the front and one counted from the back;
            // halving the size above keeps both indices in range for short clips.
            float usual = 1e-3f;
            for (size_t i = 1; i < around; ++i)
                usual = std::max({usual, std::abs(d[i] - d[i - 1]), std::abs(d[d.size() - i] - d[d.size() - i - 1])});
            EXPECT_LE(std::abs(d.front() - d.back()), usual) << name << " clicks where it loops";
        } else {
            EXPECT_LT(std::abs(d.front()), 1e-3f) << name;
            EXPECT_LT(std::abs(d.back()), 1e-3f) << name;
        }
    }
}

TEST_F(SoundBankTest, RenderingIsExact) {
    const ph::Value file = soundsFile();
    auto lookup = [](const std::string& n) { return test::audio().bank().clip(n); };
    for (const char* name : {"flush", "scream", "gym"}) {
        std::string error;
        const ph::AudioClipPtr again = ph::SoundSynth::render(name, file["sounds"][name], lookup, error);
        ASSERT_TRUE(again) << error;
        const auto a = test::audio().bank().clip(name)->data();
        const auto b = again->data();
        // The form with both end iterators also compares lengths, so a shorter second render fails
        // instead of being read past its end. There is no tolerance: one differing sample is a
        // failure.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << name << " renders differently";
    }
}

// The inner block destroys the first game before the second starts. Since first still holds its
// clip, an equal pointer means the same object and not a new clip at a reused address.
TEST(SoundBankSharingTest, EveryEngineOfTheProcessSharesTheRenderedClips) {
    test::TestGame::Options o;
    o.realAssets = true;
    ph::AudioClipPtr first;
    {
        test::TestGame g(o);
        first = test::audio().bank().clip("flush");
    }
    test::TestGame g(o);
    EXPECT_EQ(test::audio().bank().clip("flush"), first);
    EXPECT_EQ(test::audio().bank().renderSeconds(), 0.0) << "nothing rendered the second time";
}

TEST_F(SoundBankTest, ScenesNameTheBanksSoundsInTheirClipFields) {
    g.loadScene(test::speakerScene({{"clip", "punch"}}));
    EXPECT_EQ(g.component<ph::AudioSource>("Speaker")->clip(), test::audio().bank().clip("punch"));
}

}  // namespace
