// A pet's foam spots: registered hidden in the bathroom's one list with their colliders, child
// sprites hidden with them, nothing registered in other rooms, and spots that are gone skipped.
#include <gtest/gtest.h>

#include "activities/CharacterSoap.h"
#include "activities/MySoap.h"
#include "activities/Paste.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"

using game::CharacterSoap;

namespace {

// Runs MySoap on a tiny hand-written scene instead of a real pet: one root object carries the
// CharacterSoap list, and a Pet holds a Foam object with two spots, the first with a smaller
// sprite beneath it. Each test loads it under a room name, steps so that the objects have started,
// and reads the list through CharacterSoap::_instance. The room name decides the outcome: under
// BathRoom the list fills, under MainRoom it stays empty and Foam is gone.
ph::Value scene() {
    return ph::Value::parse(R"({"objects": [
      {"name": "Foam List", "components": [{"type": "CharacterSoap"}]},
      {"name": "Pet", "children": [
        {"name": "Foam", "components": [{"type": "MySoap"}], "children": [
          {"name": "paste", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "fx-foam"}},
                                           {"type": "BoxCollider"}],
           "children": [{"name": "Bit", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "fx-foam"}}]}]},
          {"name": "paste", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "fx-foam"}},
                                           {"type": "BoxCollider"}]}]}]}]})");
}

TEST(MySoapTest, InTheBathroomEverySpotIsRegisteredHiddenWithItsCollider) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(scene(), "BathRoom"));
    g.step();
    CharacterSoap* list = CharacterSoap::_instance.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->mySoap.size(), 3u);  // two spots and the small bit of the first
    // Registration goes depth first, giving first paste, Bit, second paste. Level by level, Bit
    // would come last, at index 2.
    EXPECT_EQ(list->mySoap[1]->gameObject().name(), "Bit") << "in tree order";
    for (auto& spot : list->mySoap) {
        EXPECT_FALSE(spot->enabled());
        auto* paste = spot->gameObject().getComponent<game::Paste>();
        // The scene declares no Paste, so each one found here was added while the scene started.
        ASSERT_NE(paste, nullptr);
        EXPECT_EQ(paste->myCollider.get(), spot->gameObject().getComponent<ph::BoxCollider>());
    }
    EXPECT_FALSE(list->anySpotShown());
    EXPECT_EQ(g.component<game::MySoap>("Pet/Foam")->mySoap.size(), 3u);
}

TEST(MySoapTest, ElsewhereTheFoamObjectRemovesItself) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(scene(), "MainRoom"));
    g.step(2);
    EXPECT_EQ(g.world().findByPath("Pet/Foam"), nullptr);
    EXPECT_TRUE(CharacterSoap::_instance->mySoap.empty());
}

TEST(MySoapTest, SpotsThatAreGoneAreSkipped) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(scene(), "BathRoom"));
    g.step();
    CharacterSoap* list = CharacterSoap::_instance.get();
    // One spot is shown before the pet goes, so the false at the end comes from skipping it and
    // not from a list that never had any foam showing.
    list->mySoap.front()->setEnabled(true);
    EXPECT_TRUE(list->anySpotShown());
    g.world().destroy(*g.world().findByPath("Pet"));  // a pet replaced by the carousel
    g.step();
    EXPECT_EQ(list->mySoap.size(), 3u) << "the list is never emptied";
    EXPECT_FALSE(list->anySpotShown());
}

TEST(MySoapTest, ShowSpritesShowsASpotWithEverythingUnderIt) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(scene(), "BathRoom"));
    g.step();
    // Both spots share this path. The child(0) read below needs the first of them, the one with
    // Bit under it.
    ph::GameObject* spot = g.world().findByPath("Pet/Foam/paste");
    game::MySoap::showSprites(*spot, true);
    EXPECT_TRUE(spot->getComponent<ph::SpriteRenderer>()->enabled());
    EXPECT_TRUE(spot->child(0)->getComponent<ph::SpriteRenderer>()->enabled());
}

}  // namespace
