// The mini game's manager on the real scene: the score and coins by height, the timer's text,
// the pause, the back key on every screen, the replay's reset of the nests, the best score, the
// payout at the game over, the fade, and the ways out (which never leave the game frozen).
#include "minigame/FairyGameScene.h"

#include "platform/widgets/SpriteWidget.h"
#include "shell/RoomState.h"

using game::GameManager;
using game::RoomState;

namespace {

// Most tests here call the manager's handlers directly and read its public flags, labels and
// panels; taps on real buttons are used where the way through the screen matters. open() builds a
// fresh game each time, so a test may call it repeatedly, but the static coin count and the
// recorded room outlive that game and have to be reset by hand.
class GameManagerTest : public test::FairyGameScene {
protected:
    bool active(const ph::Handle<ph::GameObject>& screen) { return screen->activeSelf(); }
    // Counts writes instead of reading the value, since a rewrite of an equal score could not be
    // seen in the value itself.
    int scoreWrites() { return game->countEvents("setting", {{"key", "Score"}}); }
    std::string scene() { return game->engine().scenes().activeSceneName(); }
    void waitForFade() { ASSERT_TRUE(stepUntil([&] { return !gm->isFadding; })); }
};

TEST_F(GameManagerTest, TheHeightGivesTenPointsAUnitAndACoinPerHundredPointsPaidAtTheGameOver) {
    struct Row {
        float height;
        int32_t score, coins;
    };
    // Both steps cut and do not round: 25.57 up gives 255.7, so 255 points, and 255 / 100 gives 2
    // coins. 9.99 stays one point short of the first coin, and 10.0 just reaches it.
    for (const Row& r : {Row{9.99f, 99, 0}, Row{10.0f, 100, 1}, Row{25.57f, 255, 2}, Row{0.0f, 0, 0}}) {
        SCOPED_TRACE(r.height);
        open({{"MyCoins", 40}});
        GameManager::coinsGenerated = 3;  // coins of an earlier visit not yet shown
        play();
        bird().transform().setPosition(bird().initPos + glm::vec3(0, r.height, 0));
        gm->UpdateDistance();
        gm->GameComplete();
        EXPECT_EQ(text(gm->scoreLable), "You Score :\n " + std::to_string(r.score));
        EXPECT_EQ(text(gm->scoreLabelBold), text(gm->scoreLable));
        EXPECT_EQ(text(gm->coinsLabel), "Coins Won : \n" + std::to_string(r.coins));
        EXPECT_EQ(text(gm->coinsLabelBold), text(gm->coinsLabel));
        // In the balance at once, and counted for the room's badge.
        EXPECT_EQ(game->engine().settings().getInt("MyCoins"), 40 + r.coins);
        // Starting from 3 shows that the payout adds to the count: with 2 coins won it must read
        // 5, not 2.
        EXPECT_EQ(GameManager::coinsGenerated, 3 + r.coins);
        EXPECT_EQ(game->engine().settings().getInt("Score"), r.score) << "the first game stores its score, 0 too";
        EXPECT_TRUE(gm->isGameOver);
        EXPECT_FALSE(gm->isGameRunning || gm->isGamePlay);
        EXPECT_TRUE(active(gm->gameState));
        EXPECT_FALSE(active(gm->gamePlayUI));
        // The count is static and outlives the game, so without this a later test would start with
        // these coins.
        GameManager::coinsGenerated = 0;
    }
}

TEST_F(GameManagerTest, ScoreAndCoinsComeFromTheHeightShownOneSecondAfterTheCrash) {
    open();
    play();
    crash();  // a fall that never reached a nest still scores: it fell below its start
    // The physics decides the height at the crash, so the expected score is worked out from the
    // label itself: a shown 6.54 would give 65 points.
    const std::string shown = text(gm->distanceLable);
    const float height = std::stof(shown);
    EXPECT_GT(height, 5.0f);
    EXPECT_EQ(text(gm->scoreLable), "You Score :\n " + std::to_string(static_cast<int32_t>(height * 10.0f)));
    EXPECT_EQ(text(gm->distanceLable2), shown);
}

TEST_F(GameManagerTest, TheTimerIsCutToTwoDecimalsAndCountsFromThePlayButton) {
    struct Row {
        float seconds;
        const char* shown;
    };
    // Digits are cut, not rounded, and trailing zeros are dropped: 12.349 gives 12.34, 0.999 gives
    // 0.99 instead of 1, and 12.5 keeps one decimal.
    for (const Row& r : {Row{12.349f, "12.34"}, Row{12.5f, "12.5"}, Row{3.0f, "3"}, Row{0.999f, "0.99"}})
        EXPECT_EQ(GameManager::twoDecimals(r.seconds), r.shown) << r.seconds;
    open();
    const double before = ph::Time::time();
    play();  // the press, then the click a frame later
    EXPECT_NEAR(gm->starTime, before + 2 * game->frameTime(), 1e-4);
    game->step(60);
    const float t = static_cast<float>(ph::Time::time()) - gm->starTime;
    EXPECT_EQ(text(gm->timeLable), GameManager::twoDecimals(t));
    EXPECT_EQ(text(gm->timeLable2), text(gm->timeLable));
    EXPECT_GT(t, 1.3f) << "the fade's third of a second counts too";
}

TEST_F(GameManagerTest, APauseFreezesTheTimerTheNestsAndTheFairyUntilPlayContinues) {
    open();
    play();
    bird().OnTap();
    // Twenty frames put the fairy in mid-air (a landing takes about 1.47 s, some 88 frames), so
    // its height would go on changing if the pause did not hold it.
    game->step(20);
    gm->OnPause();
    EXPECT_EQ(ph::Time::timeScale(), 0.0f);
    EXPECT_FALSE(active(gm->gamePlayPanel));
    EXPECT_TRUE(active(gm->gamePause));
    const std::string timer = text(gm->timeLable);
    const float nestX = nest(1).transform().position().x;
    const float y = fairyY();
    game->advance(2.0f);
    EXPECT_EQ(text(gm->timeLable), timer);
    EXPECT_EQ(nest(1).transform().position().x, nestX);
    EXPECT_EQ(fairyY(), y);
    gm->OnContinue();
    EXPECT_EQ(ph::Time::timeScale(), 1.0f);
    EXPECT_TRUE(active(gm->gamePlayPanel));
    EXPECT_FALSE(active(gm->gamePause));
    game->step(10);
    EXPECT_NE(text(gm->timeLable), timer);
    EXPECT_NE(fairyY(), y);
}

// One game walks through the rows in order: each row starts on the screen where the back key of
// the row before left it, so they can't be reordered or run alone.
TEST_F(GameManagerTest, TheBackKeyOnEachScreen) {
    open();
    // The main menu: nothing.
    game->back();
    game->step(30);
    EXPECT_TRUE(active(gm->mainPanel));
    EXPECT_FALSE(gm->isFadding);

    // During a fade: nothing (the fade goes on to the instructions).
    gm->OnInstruction();
    game->back();
    game->step();
    waitForFade();
    EXPECT_TRUE(active(gm->instructionPanel));
    EXPECT_TRUE(gm->isInstructionOrHighScore);

    struct Row {
        const char* screen;
        std::function<void()> reach;
        std::function<bool()> after;
    };
    // An empty reach means the screen is already up: the instructions from the fade above, the
    // pause screen from the back key pressed on the play field.
    const Row rows[] = {
        {"instructions", [&] {}, [&] { return active(gm->mainPanel) && !active(gm->instructionPanel); }},
        {"best score", [&] { gm->OnHighScore(); }, [&] { return active(gm->mainPanel) && !active(gm->highScorePanel); }},
        {"play field", [&] { gm->OnPlay(); }, [&] { return gm->isGamePaused && active(gm->gamePause); }},
        {"pause screen", [&] {}, [&] { return gm->isGamePlay && active(gm->gamePlayPanel) && !active(gm->gamePause); }},
        {"game over", [&] { crash(); }, [&] { return active(gm->mainPanel) && !active(gm->gameState) && !gm->isGameOver; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.screen);
        r.reach();
        // The back key does nothing during a fade, so the screen must have settled before the
        // press; the second wait covers a fade that the key itself starts.
        waitForFade();
        game->back();
        game->step();
        waitForFade();
        EXPECT_TRUE(r.after());
        EXPECT_EQ(ph::Time::timeScale(), gm->isGamePaused ? 0.0f : 1.0f);
    }
}

TEST_F(GameManagerTest, AReplayAfterSeveralLandingsBringsBackExactlyTheThreeDefaultNests) {
    open();
    play();
    ASSERT_TRUE(jumpAndSettle());
    ASSERT_TRUE(climbInto(2));
    ASSERT_TRUE(climbInto(3));
    // Three default nests plus one made by each landing, in nests 1, 2 and 3, give 6.
    ASSERT_GE(gm->generatedNest.size(), 6u);
    ph::GameObject* resting = fairyParent();
    ASSERT_EQ(resting, gm->generatedNest[3].get()) << "the fairy rests in a generated nest";
    std::vector<ph::Handle<ph::GameObject>> made(gm->generatedNest.begin() + 3, gm->generatedNest.end());

    // The fairy is now a child of a nest that the replay destroys, so it has to be moved out first
    // or it would be destroyed along with its parent.
    gm->OnPause();
    gm->OnReplay();
    game->step();
    ASSERT_TRUE(game::Bird::instance.alive()) << "the fairy went with the nest it rested in";
    for (const auto& n : made) EXPECT_FALSE(n.alive());
    ASSERT_EQ(gm->generatedNest.size(), 3u);
    // A flag left set would make a landing in that nest produce no new one, and the climb would
    // run out of nests.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gm->generatedNest[i], gm->defaultList[i]);
        EXPECT_FALSE(nest(i).isNestGenerated) << "default nest " << i << " can make a nest again";
    }
    waitForFade();
    EXPECT_EQ(fairyParent(), gm->gamePlayPanel.get());
    EXPECT_EQ(bird().transform().position(), bird().initPos);
    EXPECT_EQ(game::MainCamera::instance->transform().position(), glm::vec3(0, 0, -10));
    ASSERT_TRUE(jumpAndSettle());
    EXPECT_EQ(gm->generatedNest.size(), 4u) << "the second nest made a nest again";
}

TEST_F(GameManagerTest, TheBestScoreIsWrittenOnlyWhenBeaten) {
    open({{"Score", 100}});
    const int before = scoreWrites();
    gm->CheckForScoreUpdate(100);
    gm->CheckForScoreUpdate(40);
    EXPECT_EQ(scoreWrites(), before) << "an equal or lower score rewrote \"Score\"";
    gm->CheckForScoreUpdate(101);
    EXPECT_EQ(scoreWrites(), before + 1);
    EXPECT_EQ(game->engine().settings().getInt("Score"), 101);

    gm->OnHighScore();
    EXPECT_EQ(text(gm->hScoreLable), "High Score:\n101");
    EXPECT_EQ(text(gm->hScoreLabelBold), "High Score:\n101");
    // A fresh game without a stored score: the label then shows 0 on the same line, with no line
    // break before the number.
    open();
    gm->OnHighScore();
    EXPECT_EQ(text(gm->hScoreLable), "High Score: 0");
    waitForFade();
    EXPECT_TRUE(active(gm->highScorePanel));
    EXPECT_EQ(text(gm->instructionLabel), "TAP ON THE SCREEN \n TO MAKE THE FAIRY \n JUMP.");
    EXPECT_EQ(text(gm->instructionLabelBold), text(gm->instructionLabel));
}

TEST_F(GameManagerTest, TheFadeCoversTheSwapAndClearsAgain) {
    open();
    ph::SpriteWidget& image = *gm->FadeInFadeOutImage;
    EXPECT_EQ(image.color.a, 0.0f) << "clear when the scene opens";
    gm->OnInstruction();
    EXPECT_TRUE(gm->isFadding);
    // Each step adds 3/60 = 0.05, so the view is covered after 20 steps, a third of a second at 60
    // frames a second.
    EXPECT_NEAR(image.color.a, 3.0f / 60.0f, 1e-4) << "the first step runs in the call";
    float highest = 0;
    bool swappedOpaque = false;
    // The condition also records. stepUntil checks it before each frame and once more at the end,
    // which does no harm: a maximum and a flag that is only ever set stay the same when one frame
    // is seen twice.
    ASSERT_TRUE(stepUntil([&] {
        highest = std::max(highest, image.color.a);
        // The frame after the opaque one: the fade back has just begun.
        if (!active(gm->mainPanel) && !swappedOpaque) swappedOpaque = image.color.a > 0.9f;
        return !gm->isFadding;
    }));
    EXPECT_TRUE(swappedOpaque) << "the screens swapped before the view was covered";
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(active(gm->instructionPanel));
}

TEST_F(GameManagerTest, TheWayOutGoesToTheRoomThatStartedTheGameOrElseTheMainRoom) {
    for (const char* room : {"", "BedRoom"}) {
        SCOPED_TRACE(room);
        open({{"Gym", 1}, {"PlayGround", 1}});
        if (*room) RoomState::previousLoadedLevel = room;
        else RoomState::previousLoadedLevel.reset();
        game->tap("UI Root/MainPanel/BackToRoom");
        game->step(2);
        EXPECT_EQ(scene(), *room ? room : "MainRoom");
    }
    // The record is static; left set, it would send a later test's way out to the bedroom.
    RoomState::previousLoadedLevel.reset();
}

TEST_F(GameManagerTest, LeavingWhilePausedLeavesTheGameRunning) {
    // By a scene change (a jump), and by the way out of the pause's menu.
    open();
    play();
    gm->OnPause();
    // The time scale is global and belongs to no scene, so a 0 left behind would freeze whatever
    // scene comes next. Checking it here shows that the 1 below comes from leaving.
    ASSERT_EQ(ph::Time::timeScale(), 0.0f);
    game->engine().scenes().loadScene("MainRoom");
    game->step(2);
    ASSERT_EQ(scene(), "MainRoom");
    EXPECT_EQ(ph::Time::timeScale(), 1.0f) << "the room is frozen";

    open();
    play();
    gm->OnPause();
    gm->GoBackToGame();
    game->step(2);
    EXPECT_EQ(ph::Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, AReplayDuringACameraMoveKeepsTheCameraAtTheStart) {
    open();
    play();
    ASSERT_TRUE(jumpAndSettle());
    ASSERT_TRUE(climbInto(2));  // a camera point: the camera sets off
    // The camera's move lasts one second, so after these 20 frames it is still on its way, and the
    // check below proves that it has left the start.
    game->step(20);
    ph::Transform& cam = game::MainCamera::instance->transform();
    ASSERT_GT(cam.position().y, 1.0f);
    gm->OnPause();  // midway
    gm->OnReplay();
    // Ninety frames outlast a full 60-frame move, so one that survived the replay would have shown
    // itself by now.
    game->step(90);
    EXPECT_EQ(cam.position(), glm::vec3(0, 0, -10)) << "the old move pulled the camera back up";

    // The same from the menu.
    ASSERT_TRUE(jumpAndSettle());
    ASSERT_TRUE(climbInto(2));
    game->step(20);
    gm->OnPause();
    gm->OnMenu();
    game->step(90);
    EXPECT_EQ(cam.position(), glm::vec3(0, 0, -10));
}

}  // namespace

namespace {

// Every button of every screen, pressed as a finger would (by where it is on screen): each one
// answers, and from every screen the child gets back to the menu and from there to the room.
TEST_F(GameManagerTest, EveryScreensButtonsAnswerAndLeadBackToTheRoom) {
    open();
    const std::string ui = "UI Root/";
    // Taps the button by its path and waits out the fade, if the press started one; the trace
    // names the button when a check inside fails.
    auto press = [&](const std::string& button) {
        SCOPED_TRACE(button);
        game->tap(ui + button);
        waitForFade();
    };
    press("MainPanel/Instructions");
    EXPECT_TRUE(active(gm->instructionPanel));
    press("InstructionPanel/Back");
    EXPECT_TRUE(active(gm->mainPanel));
    press("MainPanel/HighScore");
    EXPECT_TRUE(active(gm->highScorePanel));
    press("HighScorePanel/Back");
    EXPECT_TRUE(active(gm->mainPanel));
    press("MainPanel/Play");
    EXPECT_TRUE(active(gm->gamePlayPanel) && active(gm->gamePlayUI));
    game->tap(glm::vec2(270, 300));  // the tap area: a jump
    EXPECT_TRUE(bird().isBirdMoving);
    press("GamePlayUI/Hud/Pause");
    EXPECT_TRUE(active(gm->gamePause));
    press("GamePause/Continue");
    EXPECT_FALSE(active(gm->gamePause));
    press("GamePlayUI/Hud/Pause");
    press("GamePause/Replay");
    EXPECT_TRUE(gm->isGameRunning && !active(gm->gamePause));
    press("GamePlayUI/Hud/Pause");
    press("GamePause/Menu");
    EXPECT_TRUE(active(gm->mainPanel));
    EXPECT_EQ(ph::Time::timeScale(), 1.0f);
    press("MainPanel/Play");
    crash();
    ASSERT_TRUE(active(gm->gameState));
    press("GameState/Replay");
    EXPECT_TRUE(gm->isGameRunning && !active(gm->gameState));
    // Both buttons of the game-over screen are tried, and the replay has left that screen, so a
    // second crash is needed to bring it back.
    crash();
    press("GameState/Menu");
    EXPECT_TRUE(active(gm->mainPanel));
    game::RoomState::previousLoadedLevel.reset();
    game->tap(ui + "MainPanel/BackToRoom");
    game->step(2);
    EXPECT_EQ(scene(), "MainRoom");
    EXPECT_EQ(game->errorCount(), 0u);
}

}  // namespace
