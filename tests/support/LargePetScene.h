#pragma once
// The large-pet scene as the child finds it: the real "VirtualReality" scene, started with the
// given stored settings, a few frames in so that the pet is shown.
#include <map>
#include <memory>
#include <string>

#include "largepet/DinoMove.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Value.h"
#include "support/TestGame.h"

namespace test {

class LargePetScene {
public:
    /// Starts the game in "VirtualReality" with these settings stored first; `scene`, when given,
    /// replaces the scene file (a variant of the real one).
    explicit LargePetScene(const std::map<std::string, int32_t>& settings, const ph::Value& scene = {});

    TestGame& game() { return *g_; }
    game::DinoMove& dino() { return *dinoMove_; }
    ph::GameObject* pet() { return dinoMove_->pet(); }
    ph::ClipPlayer* clips() { return pet() ? pet()->getComponent<ph::ClipPlayer>() : nullptr; }
    /// The pet's place under "CharacterParent".
    glm::vec3 petLocal() { return pet()->transform().localPosition(); }
    /// The dinosaur's place on its path.
    glm::vec3 dinoLocal() { return dinoMove_->myDino->transform().localPosition(); }
    [[nodiscard]] bool dinoOut() const { return dinoMove_->myDino->activeInHierarchy(); }
    /// How often a clip was started on the pet, and a sound with that clip, so far.
    int clipStarts(const std::string& clip);
    int sounds(const std::string& clip) { return g_->countEvents("sound", {{"clip", clip}}); }
    /// The real scene file, to make variants of.
    static ph::Value sceneFile();

private:
    std::unique_ptr<TestGame> g_;
    game::DinoMove* dinoMove_ = nullptr;
};

}  // namespace test
