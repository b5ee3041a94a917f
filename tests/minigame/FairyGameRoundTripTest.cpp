// A visit to the mini game from the main room, headless and seeded, as a child plays it: the
// mini-game button, play, four nests climbed by timed taps, a jump that misses, the game-over
// screen with the score and the coins, the menu, the way back, and the room's badge flying to
// the coins button with the balance raised by exactly the coins won.
#include "minigame/FairyGameScene.h"

#include "platform/core/Time.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TweenPosition.h"
#include "shell/RoomState.h"

namespace {

class FairyGameRoundTripTest : public test::FairyGameScene {
protected:
    std::string scene() { return game->engine().scenes().activeSceneName(); }
    bool waitForScene(const std::string& name) { return stepUntil([&] { return scene() == name; }, 300); }

    /// Taps the play screen when the jump will miss the next nest and come down clear of the
    /// nest it leaves (which must swing); lands wherever it lands or crashes.
    bool jumpToMiss() {
        const size_t at = gm->generatedNest.size() - 3;  // the fairy rests three below the top
        game::Nest& here = nest(at);
        game::Nest& next = nest(at + 1);
        if (here.isStaticNest) return false;
        const bool timed = stepUntil([&] {
            const float x = bird().transform().position().x;
            return std::fabs(nestXAhead(next, kCatchAfter) - x) > 2.6f && std::fabs(nestXAhead(here, 2.0f) - x) > 2.6f;
        }, 1200);
        if (!timed) return false;
        game->tap(glm::vec2(270, 400));
        return stepUntil([&] { return !bird().isBirdMoving || gm->isGameOver; });
    }
};

TEST_F(FairyGameRoundTripTest, FromTheRoomThroughAGameAndBackWithTheCoinsWon) {
    test::TestGame::Options o;
    o.realAssets = true;
    o.extra.startScene = "MainRoom";
    o.extra.seed = 2;
    o.extra.seedSet = true;
    o.settings = {{"MyCoins", 25}};
    o.deployment = ph::Value{{"ads", {{"banner", "never"}, {"interstitial", "never"}, {"rewarded", "never"}}}};
    game = std::make_unique<test::TestGame>(std::move(o));
    game->step(30);
    game::RoomState::previousLoadedLevel.reset();
    game->tap("UI Root/MainScenePanel/Left/MiniGame");
    ASSERT_TRUE(waitForScene("FairyGame"));
    gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    play();

    // Up four nests; on the way the view climbs twice. The first jump (which always lands) comes
    // 3 s into the run, so the scripted runs of tests/app/FairyGameRunTest.cpp, which play these
    // taps at these times, leave a window's slower start time enough.
    ASSERT_TRUE(stepUntil([&] { return ph::Time::time() >= 3.0; }));
    for (size_t target = 1; target <= 4; ++target) {
        SCOPED_TRACE(target);
        if (target == 1) ASSERT_TRUE(jumpAndSettle());
        else ASSERT_TRUE(climbInto(target));
        ASSERT_EQ(fairyParent(), gm->generatedNest[target].get());
    }
    game->step(60);  // the camera's one-second move
    EXPECT_EQ(game::MainCamera::instance->transform().position().y, nest(4).transform().position().y + 5.5f);
    // Then a jump that misses: climbing on until the fairy stands in a swinging nest.
    for (int tries = 0; tries < 6 && !gm->isGameOver; ++tries) {
        if (!jumpToMiss()) {
            ASSERT_TRUE(climbInto(gm->generatedNest.size() - 2));
        }
    }
    ASSERT_TRUE(gm->isGameOver);
    ASSERT_TRUE(stepUntil([&] { return gm->gameState->activeInHierarchy(); }));
    const std::string score = text(gm->scoreLable);
    const int32_t points = std::stoi(score.substr(score.find('\n') + 1));
    const int32_t coins = points / 100;
    EXPECT_GE(coins, 1) << score;
    EXPECT_EQ(text(gm->coinsLabel), "Coins Won : \n" + std::to_string(coins));
    EXPECT_EQ(game->engine().settings().getInt("MyCoins"), 25 + coins);
    const std::map<std::string, std::string> flight{{"clip", "flight"}, {"source", "SoundManager"}};
    EXPECT_GE(game->countEvents("sound", flight), 5) << "the flight sound at every jump";
    EXPECT_EQ(game->countEvents("sound", {{"clip", "win"}}), 1) << "the jingle at the game over";

    game->tap("UI Root/GameState/Menu");
    ASSERT_TRUE(stepUntil([&] { return !gm->isFadding && gm->mainPanel->activeSelf(); }));
    game->tap("UI Root/MainPanel/BackToRoom");
    ASSERT_TRUE(waitForScene("MainRoom")) << "no room recorded: the main room";
    game->step();
    ph::GameObject* badge = game->find("UI Root/MainScenePanel/Top/EarnedCoins");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->getComponentInChildren<ph::Label>(true)->text, std::to_string(coins));
    const glm::vec3 start = badge->transform().localPosition();
    game->advance(1.2f);
    ASSERT_TRUE(game->find("UI Root/MainScenePanel/Top/EarnedCoins"));
    EXPECT_GT(badge->transform().localPosition().x, start.x + 50) << "the badge flies to the coins button";
    game->advance(1.5f);
    EXPECT_EQ(game->find("UI Root/MainScenePanel/Top/EarnedCoins"), nullptr) << "it goes once it has landed";
    EXPECT_EQ(game::GameManager::coinsGenerated, 0);
    EXPECT_EQ(game->engine().settings().getInt("MyCoins"), 25 + coins);
    EXPECT_EQ(ph::Time::timeScale(), 1.0f);
    EXPECT_EQ(game->errorCount(), 0u);
}

}  // namespace
