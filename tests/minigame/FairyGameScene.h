#pragma once
// The real "FairyGame" scene in a headless game, with the moves a child makes: start a game,
// jump, wait for the fairy to land or to crash.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "minigame/Bird.h"
#include "minigame/GameManager.h"
#include "minigame/MainCamera.h"
#include "minigame/Nest.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/widgets/Label.h"
#include "support/TestGame.h"

namespace test {

class FairyGameScene : public ::testing::Test {
protected:
    static constexpr int kPatience = 600;  // frames (10 s) before a wait gives up

    /// Opens the scene with these stored settings (and seed) and runs its first frame.
    void open(const std::map<std::string, int32_t>& settings = {}, uint64_t seed = 7) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = "FairyGame";
        o.extra.seed = seed;
        o.extra.seedSet = true;
        o.settings = settings;
        game.reset();
        game = std::make_unique<TestGame>(std::move(o));
        game->step();
        ASSERT_EQ(game->engine().scenes().activeSceneName(), "FairyGame");
        gm = game::GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        game.reset();
        ph::Time::setTimeScale(1.0f);
    }

    /// Steps until `done` holds; false when it never did.
    template <class F>
    bool stepUntil(F done, int frames = kPatience) {
        for (int i = 0; i < frames && !done(); ++i) game->step();
        return done();
    }
    /// The play button, then the fade to its end: the fairy waits at its start.
    void play() {
        game->tap("UI Root/MainPanel/Play");
        ASSERT_TRUE(stepUntil([&] { return !gm->isFadding; }));
        ASSERT_TRUE(gm->isGameRunning);
    }
    game::Bird& bird() { return *game::Bird::instance; }
    ph::Rigidbody2D& body() { return *bird().body(); }
    game::Nest& nest(size_t i) { return *gm->generatedNest.at(i)->getComponent<game::Nest>(); }
    ph::GameObject* fairyParent() { return bird().gameObject().parent(); }
    float fairyY() { return bird().transform().position().y; }
    std::string text(const ph::Handle<ph::Label>& l) { return l->text; }

    /// Jumps now and waits until the fairy has settled in a nest or the game is over.
    bool jumpAndSettle() {
        bird().OnTap();
        if (!bird().isBirdMoving) return false;
        return stepUntil([&] { return !bird().isBirdMoving || gm->isGameOver; });
    }
    /// Jumps, takes the fairy away from under the nests and waits for the game over.
    void crash() {
        bird().OnTap();
        ASSERT_TRUE(stepUntil([&] { return body().velocity().y < 0; }));
        bird().transform().setPosition(glm::vec3(8.0f, fairyY(), 0.0f));
        ASSERT_TRUE(stepUntil([&] { return gm->isGameOver; }));
    }
    /// Where a nest's swing has it `ahead` seconds of game time from now (its x).
    float nestXAhead(const game::Nest& n, float ahead) {
        if (n.isStaticNest) return n.transform().position().x;
        float a = std::sin(static_cast<float>(ph::Time::time() + ahead) * n.speed) * n.amountOfDisplacement;
        return n.initialXComponent + (n.isMovingRight ? -a : a);
    }
    /// Waits for the moment a jump would bring the fairy down into `target`, then jumps and
    /// waits for the landing. False when no such moment came or the fairy landed elsewhere.
    bool climbInto(size_t target) {
        game::Nest& next = nest(target);
        game->step(6);  // a child's tap comes a moment after the landing, never in its very frame
        // Aimed at the nest's middle; a still nest the swing below never brings the fairy under
        // is taken nearer its edge (it catches within 1.7 of its middle).
        const auto aimedWithin = [&](float miss) {
            return [&, miss] { return std::fabs(nestXAhead(next, kCatchAfter) - bird().transform().position().x) < miss; };
        };
        const bool timed = stepUntil(aimedWithin(0.3f), 1200) || stepUntil(aimedWithin(1.1f), 1200);
        return timed && jumpAndSettle() && fairyParent() == &next.gameObject();
    }

    // A jump comes down into the next nest's trigger this long after the tap (measured in
    // BirdTest), seconds.
    static constexpr float kCatchAfter = 1.47f;

    std::unique_ptr<TestGame> game;
    game::GameManager* gm = nullptr;
};

}  // namespace test
