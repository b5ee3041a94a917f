// The main menu shows the chosen pet: the stored "Character" picks the picture, the cat when none
// (or a damaged number) is stored, with the room cat's green eyes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shell/LoaderPanel.h"
#include "shell/MenuPet.h"
#include "support/TestGame.h"

using test::TestGame;

namespace {

// Builds a fresh game on the real assets, stores the setting before the scene loads, steps one
// frame and reads the pet back from the live object tree. Menu owns the game while pet only points
// into it, so pet is good no longer than the Menu it came with. One test walks a table of stored
// values, the other follows a single path into the cat's model.
struct Menu {
    std::unique_ptr<TestGame> game;
    game::MenuPet* pet = nullptr;
};

Menu openMenu(std::optional<int32_t> stored) {
    TestGame::Options o;
    o.realAssets = true;
    Menu m{std::make_unique<TestGame>(std::move(o))};
    // An empty optional leaves the key unwritten, which is a different case from a stored 0, the
    // dog.
    if (stored) m.game->engine().settings().setInt("Character", *stored);
    // The flag is static and nothing here puts it back, so it outlives this game.
    game::LoaderPanel::asyncLoad = false;
    m.game->loadScene("MainScene");
    m.game->step();
    m.pet = m.game->component<game::MenuPet>("Pet Place");
    return m;
}

TEST(MenuPetTest, TheMenuShowsThePetThatIsStored) {
    struct Row {
        std::optional<int32_t> stored;
        const char* shown;
    } rows[] = {{std::nullopt, "CatMenu"}, {0, "DogMenu"}, {1, "OwlMenu"}, {2, "TurtleMenu"}, {3, "CatMenu"},
                {9, "CatMenu"}, {-1, "CatMenu"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : "none stored");
        Menu m = openMenu(r.stored);
        ASSERT_NE(m.pet, nullptr);
        EXPECT_EQ(m.pet->shownTemplate(), r.shown);
        const auto& pictures = m.game->find("Pet Place")->children();
        // Counting by name fragment catches a second pet left beside the right one: that makes 2.
        const size_t named = std::count_if(pictures.begin(), pictures.end(),
                                           [](const auto& c) { return c->name().find("Menu") != std::string::npos; });
        EXPECT_EQ(named, 1u) << "one pet, under its place";
        EXPECT_NE(m.game->find("Pet Place/" + std::string(r.shown)), nullptr);
        EXPECT_EQ(m.game->errorCount(), 0u);
    }
}

TEST(MenuPetTest, TheMenuCatHasTheRoomCatsGreenEyes) {
    Menu m = openMenu(3);
    const std::string eye = "Pet Place/CatMenu/Model/Pivot/Bip01 Pelvis/Bip01 Spine1/Bip01 Head/Eye Left/Open/Iris";
    auto* iris = m.game->component<ph::MeshRenderer>(eye);
    ASSERT_NE(iris, nullptr) << eye;
    const ph::Color c = iris->material().color;
    // The margin leaves the shade free: a green of 0.6 passes only with red and blue below 0.4.
    EXPECT_GT(c.g, c.r + 0.2f);
    EXPECT_GT(c.g, c.b + 0.2f);
}

}  // namespace
