// The character number: templates per pet, the carousel order, the bought-pet keys, and the
// number a scene starts with.
#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "shell/Characters.h"
#include "shop/ScrollButtonAction.h"
#include "support/TestGame.h"

using game::Characters;

// Pins the tables that tie the character numbers 0 to 3 to template names, carousel places and
// ownership keys, and the way a scene takes its number from the settings. The table test needs no
// game; the other two build one for its settings and follow the stored "Character" value together
// with the static ScrollButtonAction::characterNo. That static outlives a game, so both tests set
// it before the first take.
TEST(CharactersTest, EachNumberNamesItsPetsTemplatesAndKey) {
    struct Row {
        int32_t number;
        const char* room;
        const char* large;
        int32_t carouselPosition;
        const char* key;  // nullptr: always owned
    };
    const Row rows[] = {{0, "Dog", "DogVirtual", 1, nullptr},
                        {1, "Owl", "OwlVirtual", 2, "Owl"},
                        {2, "Turtle", "TurtleVirtual", 3, "Turtle"},
                        {3, "Cat", "CatVirtual", 0, nullptr}};
    // The carousel runs one place ahead of the number and wraps: number 2 sits at position 3,
    // number 3 at position 0. Both directions are checked, so the two lookups stay inverses.
    for (const Row& r : rows) {
        EXPECT_EQ(Characters::roomTemplate(r.number), r.room);
        EXPECT_EQ(Characters::largePetTemplate(r.number), r.large);
        EXPECT_EQ(Characters::menuTemplate(r.number), std::string(r.room) + "Menu");
        EXPECT_EQ(Characters::fromCarouselPosition(r.carouselPosition), r.number);
        EXPECT_EQ(Characters::carouselPosition(r.number), r.carouselPosition);
        if (r.key) EXPECT_EQ(Characters::ownershipKey(r.number), r.key);
        else EXPECT_FALSE(Characters::ownershipKey(r.number).has_value()) << r.number;
    }
    // -1 and 4 are the nearest values on either side of the range; the lookups answer them with an
    // empty optional.
    for (int32_t outside : {-1, 4, 99}) {
        EXPECT_FALSE(Characters::roomTemplate(outside).has_value());
        EXPECT_FALSE(Characters::largePetTemplate(outside).has_value());
        EXPECT_FALSE(Characters::menuTemplate(outside).has_value());
        EXPECT_FALSE(Characters::fromCarouselPosition(outside).has_value());
    }
}

TEST(CharactersTest, AnAbsentCharacterIsTheCatAndIsWrittenAtOnce) {
    test::TestGame g;
    ph::Settings& s = g.engine().settings();
    game::ScrollButtonAction::characterNo = 0;
    ASSERT_FALSE(s.hasKey("Character"));
    EXPECT_EQ(Characters::takeStoredCharacter(), 3);
    EXPECT_EQ(s.getInt("Character"), 3);
    EXPECT_EQ(game::ScrollButtonAction::characterNo, 3);

    // The static still holds 3 here, so getting 1 shows that the stored setting wins over it.
    s.setInt("Character", 1);
    EXPECT_EQ(Characters::takeStoredCharacter(), 1);
    EXPECT_EQ(game::ScrollButtonAction::characterNo, 1);
    EXPECT_EQ(s.getInt("Character"), 1);
}

TEST(CharactersTest, AStoredNumberOutsideTheFourIsTreatedAsAbsentAndReportedOnce) {
    for (int32_t stored : {-1, 4, 7, 2147483647}) {
        SCOPED_TRACE(stored);
        // A new game for each value keeps the warning count below to that value alone.
        test::TestGame g;
        ph::Settings& s = g.engine().settings();
        s.setInt("Character", stored);
        // The static starts out equally wrong, so it must be corrected along with the setting.
        game::ScrollButtonAction::characterNo = stored;
        EXPECT_EQ(Characters::takeStoredCharacter(), 3);
        EXPECT_EQ(s.getInt("Character"), 3);
        EXPECT_EQ(game::ScrollButtonAction::characterNo, 3);
        EXPECT_EQ(Characters::takeStoredCharacter(), 3);  // the next scene finds the cat stored
        // Two takes but one warning: the first wrote 3 over the bad number, so the second had
        // nothing to report.
        EXPECT_EQ(g.countEvents("warning"), 1);
        EXPECT_EQ(g.errorCount(), 0u);
    }
}
