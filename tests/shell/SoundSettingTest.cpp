// The "Sound" convention: sounds need exactly 1, the buttons show anything but 0 as on, the
// toggle writes only 0 or 1.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Settings.h"
#include "shell/SoundSetting.h"
#include "support/TestGame.h"

using game::SoundSetting;

// Puts each stored value into a fresh game's settings, reads what plays and what the button shows,
// then toggles and reads the store again. The SoundSetting calls are static and take no store, so
// the game whose settings they work on has to exist first.
TEST(SoundSettingTest, PlayingNeedsExactlyOneWhileTheButtonShowsAnythingButZeroAsOn) {
    struct Row {
        std::optional<int32_t> stored;
        bool plays;
        bool showsOn;
        const char* sprite;
        int32_t afterToggle;
    };
    // The toggle goes by what plays, not by what the button shows: 2 shows as on but doesn't play,
    // so it turns into 1, not 0.
    const Row rows[] = {{std::nullopt, false, false, "mute-btn", 1},
                        {1, true, true, "volume-btn", 0},
                        {0, false, false, "mute-btn", 1},
                        {2, false, true, "volume-btn", 1},
                        {-1, false, true, "volume-btn", 1}};
    for (const Row& r : rows) {
        test::TestGame one;
        ph::Settings& store = one.engine().settings();
        if (r.stored) store.setInt("Sound", *r.stored);
        EXPECT_EQ(SoundSetting::playsSound(), r.plays);
        EXPECT_EQ(SoundSetting::showsOn(), r.showsOn);
        EXPECT_STREQ(SoundSetting::buttonSprite(), r.sprite);
        EXPECT_EQ(SoundSetting::toggle(), r.afterToggle);
        EXPECT_EQ(store.getInt("Sound"), r.afterToggle);
    }
}

TEST(SoundSettingTest, TheFirstRunCreatesSoundOnAndLaterRunsKeepTheChoice) {
    test::TestGame g;
    ph::Settings& s = g.engine().settings();
    SoundSetting::createIfAbsent();
    EXPECT_EQ(s.getInt("Sound"), 1);
    // A stored 0 is the telling value: a test for zero instead of for a missing key would
    // overwrite it with 1.
    s.setInt("Sound", 0);
    SoundSetting::createIfAbsent();
    EXPECT_EQ(s.getInt("Sound"), 0);
}
