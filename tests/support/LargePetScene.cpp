/*
 * Brings up a TestGame with the real assets in "VirtualReality" and keeps a pointer to the scene's
 * DinoMove, through which the accessors reach the pet and the dinosaur.
 */
#include "support/LargePetScene.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/SourceTree.h"

namespace test {

LargePetScene::LargePetScene(const std::map<std::string, int32_t>& settings, const ph::Value& scene) {
    TestGame::Options o;
    o.realAssets = true;
    // A variant cannot be the start scene, as it is only added once the game exists; the game then
    // starts in "MainScene" and loadScene() switches to the variant.
    o.extra.startScene = scene.is_null() ? "VirtualReality" : "MainScene";
    o.settings = settings;
    g_ = std::make_unique<TestGame>(std::move(o));
    if (!scene.is_null()) g_->loadScene(scene, "VirtualReality");
    g_->step();
    EXPECT_EQ(g_->engine().scenes().activeSceneName(), "VirtualReality");
    dinoMove_ = game::DinoMove::_instance.get();
    if (!dinoMove_) {
        ADD_FAILURE() << "no DinoMove in the scene";
        return;
    }
    g_->step(4);
}

int LargePetScene::clipStarts(const std::string& clip) {
    int n = 0;
    // Matching the object's path leaves out clips of the same name played by other objects.
    for (const ph::Value& e : g_->events("clip"))
        if (e.value("clip", std::string()) == clip && pet() && e.value("object", std::string()) == pet()->path()) ++n;
    return n;
}

ph::Value LargePetScene::sceneFile() {
    return ph::Value::parse(std::ifstream(ph::sourceTreeDir() + "/assets/scenes/VirtualReality.json"));
}

}  // namespace test
