// The two sound holders: the room's clips by name with the singleton set before the first frame,
// and the mini game's holder, which treats an absent "Sound" as on and plays only while on.
#include <gtest/gtest.h>

#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "shell/InGameSoundManager.h"
#include "shell/SoundManager.h"
#include "support/TestGame.h"

using game::InGameSoundManager;
using game::SoundManager;
using test::TestGame;

namespace {

// Loads small scenes written inline, with the real sound bank behind them, and checks which clips
// the holders carry and which sources are playing. Both holders publish themselves through a
// static handle, so the tests compare that handle with the component found in the scene. The mini
// game's fixture rebuilds the whole game for each stored value, because the setting has to be in
// place before the scene that reads it.
TestGame::Options withSounds() {
    TestGame::Options o;
    o.realAssets = true;  // the sound bank
    return o;
}

TEST(InGameSoundManagerTest, TheRoomClipsComeByNameAndTheHolderIsPublishedBeforeItsFirstFrame) {
    TestGame g(withSounds());
    g.step();
    // Each field gets the clip of its own name, so two fields mixed up by the holder show as a
    // wrong name in the loop below.
    const ph::Value fields = {{"snoring", "snoring"}, {"fart", "fart"},   {"yippee", "yippee"}, {"tickling", "tickling"},
                              {"loo", "loo"},         {"jump", "jump"},   {"flush", "flush"},   {"gym", "gym"},
                              {"slap", "slap"},       {"punch", "punch"}, {"dance", "dance"},   {"headhit", "headhit"}};
    g.loadScene(ph::Value{{"objects", {{{"name", "Sounds"}, {"components", {{{"type", "InGameSoundManager"}, {"fields", fields}}}}}}}},
                "Room");
    auto* holder = g.component<InGameSoundManager>("Sounds");
    ASSERT_NE(holder, nullptr);
    g.step();
    EXPECT_EQ(InGameSoundManager::_instance.get(), holder);
    // Matched with names by index, so a clip added here needs its name at the same place there.
    const ph::AudioClipPtr* clips[] = {&holder->snoring, &holder->fart,  &holder->yippee, &holder->tickling,
                                       &holder->loo,     &holder->jump,  &holder->flush,  &holder->gym,
                                       &holder->slap,    &holder->punch, &holder->dance,  &holder->headhit};
    const char* names[] = {"snoring", "fart", "yippee", "tickling", "loo", "jump",
                           "flush",   "gym",  "slap",   "punch",    "dance", "headhit"};
    for (size_t i = 0; i < std::size(clips); ++i) {
        // The next line dereferences the clip, so an empty one has to end the test here.
        ASSERT_TRUE(*clips[i]) << names[i];
        EXPECT_EQ((*clips[i])->name(), names[i]);
    }
    // An empty scene takes the holder's object away. From here on the raw holder pointer must not
    // be used, only the static handle.
    g.loadScene(ph::Value{{"objects", ph::Value::array()}}, "Elsewhere");
    EXPECT_FALSE(InGameSoundManager::_instance.alive());  // an empty handle, never a dangling one
}

class SoundManagerTest : public ::testing::Test {
protected:
    void open(std::optional<int32_t> stored) {
        // The old game is destroyed first; the assignment alone would build the new one while the
        // old still lived.
        g_.reset();
        g_ = std::make_unique<TestGame>(withSounds());
        g_->step();
        // Stored before the load, since isSoundOn is read right after open with no frame in
        // between.
        if (stored) g_->engine().settings().setInt("Sound", *stored);
        auto source = [](const char* name, const char* clip) {
            return ph::Value{{"type", "AudioSource"}, {"fields", {{"name", name}, {"clip", clip}}}};
        };
        // All three sources sit on one object, so the object alone can't identify a source; the
        // name in each reference picks it.
        g_->loadScene(ph::Value{{"objects",
                                 {{{"name", "Sound"},
                                   {"components",
                                    {source("music", "fairy-music"), source("fly", "flight"), source("win", "win"),
                                     {{"type", "SoundManager"},
                                      {"fields", {{"bgMusic", {{"object", "Sound"}, {"name", "music"}}},
                                                  {"birdFly", {{"object", "Sound"}, {"name", "fly"}}},
                                                  {"winState", {{"object", "Sound"}, {"name", "win"}}}}}}}}}}}},
                      "FairyGame");
        sm_ = g_->component<SoundManager>("Sound");
        ASSERT_NE(sm_, nullptr);
    }
    bool playing(const ph::AudioSourceRef& r) const { return r->isPlaying(); }

    std::unique_ptr<TestGame> g_;
    SoundManager* sm_ = nullptr;
};

TEST_F(SoundManagerTest, AnAbsentSettingCountsAsOnAndOnlyZeroSilencesTheMiniGame) {
    struct Row {
        std::optional<int32_t> stored;
        bool on;
    };
    // The row with 2 tells "anything but zero" apart from "exactly one", the rule SoundSetting
    // uses for playing.
    for (const Row& r : {Row{std::nullopt, true}, Row{1, true}, Row{2, true}, Row{0, false}}) {
        open(r.stored);
        EXPECT_EQ(SoundManager::instance.get(), sm_);  // published at creation
        EXPECT_EQ(sm_->isSoundOn, r.on);
        EXPECT_EQ(playing(sm_->bgMusic), r.on);
        sm_->PlayBirdFly();
        sm_->PlayLevelComplete();
        EXPECT_EQ(playing(sm_->birdFly), r.on);
        EXPECT_EQ(playing(sm_->winState), r.on);
        // Fails only when the key exists though the row stored none; for rows with a value the
        // second half is false and the check passes.
        EXPECT_FALSE(g_->engine().settings().hasKey("Sound") && !r.stored) << "nothing is written";
    }
}

TEST_F(SoundManagerTest, TheMusicStopsTheOthersAndLandingStopsTheFlight) {
    open(1);
    sm_->PlayBirdFly();
    sm_->PlayLevelComplete();
    // Landing ends the flight alone: the win sound started just before plays on.
    sm_->PlayBirdLand();
    EXPECT_FALSE(playing(sm_->birdFly));
    EXPECT_TRUE(playing(sm_->winState));
    // The win sound is still playing at this point, so its silence afterwards is the music's
    // doing.
    sm_->PlayBackgroudMusic();
    EXPECT_TRUE(playing(sm_->bgMusic));
    EXPECT_FALSE(playing(sm_->winState));
    sm_->DeactiveAll();
    EXPECT_FALSE(playing(sm_->bgMusic));
}

}  // namespace
