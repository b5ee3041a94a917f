// The pet's shadow on the floor: under the pet wherever it stands, smaller and fainter as it
// rises, gone with the pet.
#include <gtest/gtest.h>

#include "activities/AnimationHandler.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestGame.h"

using game::AnimationHandler;
using test::TestGame;

namespace {

// Takes one shadow through a pet's whole stay in a small scene loaded as "Gym". The shadow learns
// of the pet through the room controller's myCharacter, so a frame is stepped after each change
// before the shadow is read. The stages build on one another: hidden, full on the floor, halved
// high up, full again below it, and hidden once the pet is destroyed.
TEST(PetShadowTest, ItFollowsThePetAndFadesAsThePetRises) {
    TestGame::Options o;
    o.realAssets = true;
    TestGame g(std::move(o));
    g.step();
    const ph::Value scene = ph::Value::parse(R"({"objects": [
      {"name": "Controller", "components": [{"type": "AudioSource"}, {"type": "AnimationHandler"}]},
      {"template": "Cat", "position": [1, 0, 2]},
      {"name": "Shadow", "position": [0, 0.03, 0], "scale": [0.4, 1, 0.2], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "plane", "shader": "Unlit/Transparent", "texture": "fx-dot",
                                            "color": [0, 0, 0, 0.5]}},
        {"type": "PetShadow", "fields": {"halfAtHeight": 8}}]}
    ]})");
    ASSERT_TRUE(g.loadScene(scene, "Gym"));
    AnimationHandler* room = AnimationHandler::_instance.get();
    ASSERT_NE(room, nullptr);
    ph::GameObject* shadow = g.find("Shadow");
    auto* mesh = shadow->getComponent<ph::MeshRenderer>();
    g.step();
    EXPECT_FALSE(mesh->enabled()) << "no pet handed to the room yet";

    ph::GameObject* pet = g.find("Cat");
    room->myCharacter = pet;
    g.step();
    EXPECT_TRUE(mesh->enabled());
    // Only x and z come from the pet; the shadow keeps its own height of 0.03.
    EXPECT_EQ(shadow->transform().position(), glm::vec3(1.0f, 0.03f, 2.0f));
    EXPECT_NEAR(shadow->transform().localScale().x, 0.4f, 1e-6f);
    EXPECT_NEAR(mesh->material().color.a, 0.5f, 1e-6f);

    pet->transform().setPosition({-1.0f, 8.03f, 0.5f});  // 8 above the floor: half size, half strength
    g.step();
    EXPECT_EQ(shadow->transform().position(), glm::vec3(-1.0f, 0.03f, 0.5f));
    // Each side shrinks from its scene value, 0.4 to 0.2 and 0.2 to 0.1, so the oval keeps its
    // shape.
    EXPECT_NEAR(shadow->transform().localScale().x, 0.2f, 1e-5f);
    EXPECT_NEAR(shadow->transform().localScale().z, 0.1f, 1e-5f);
    EXPECT_NEAR(mesh->material().color.a, 0.25f, 1e-5f);

    pet->transform().setPosition({-1.0f, -0.2f, 0.5f});  // below the floor (sinking into a mat): full
    g.step();
    EXPECT_NEAR(shadow->transform().localScale().x, 0.4f, 1e-6f);

    g.world().destroy(*pet);
    // myCharacter is not cleared here, so the shadow must cope with a destroyed pet without
    // logging an error.
    g.step(2);
    EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(g.errorCount(), 0u);
}

}  // namespace
