// The fairy on the real mini-game scene: the jump and how high it goes, taps that must do
// nothing, the catch only while falling, the crash in the exit zone and the second before the
// game over, which a pause stretches and a replay cancels.
#include "minigame/FairyGameScene.h"

#include "platform/anim/StateMachine.h"
#include "platform/render/SpriteRenderer.h"

using game::Bird;

namespace {

class BirdTest : public test::FairyGameScene {};

TEST_F(BirdTest, AJumpClearsTheNextNestWithRoomToSpareAndComesDownIntoIt) {
    open();
    play();
    EXPECT_TRUE(body().isKinematic()) << "the fairy hangs at its start until the first tap";
    const float start = fairyY();
    EXPECT_FLOAT_EQ(start, bird().initPos.y);
    const double tapped = ph::Time::time();
    bird().OnTap();
    EXPECT_TRUE(bird().isBirdMoving);
    EXPECT_EQ(bird().gameObject().getComponent<ph::SpriteRenderer>()->sortingOrder, 3);
    float top = start;
    double caught = 0;
    ASSERT_TRUE(stepUntil([&] {
        top = std::max(top, fairyY());
        if (caught == 0 && fairyParent() == &nest(1).gameObject()) caught = ph::Time::time();
        return caught != 0;
    }));
    const float rise = top - start;
    // The next nest is 5.5 up: the jump clears it by well over a unit.
    RecordProperty("rise", std::to_string(rise));
    EXPECT_GT(rise, game::GameManager::kNestSpacing + 1.0f) << "rise " << rise;
    EXPECT_LT(rise, game::GameManager::kNestSpacing * 2 - 1.5f) << "rise " << rise << " reaches the nest after";
    EXPECT_NEAR(caught - tapped, kCatchAfter, 0.05) << "the tests time their jumps by this";
}

TEST_F(BirdTest, TapsDoNothingOutsideAGameDuringAJumpAndWhileSettling) {
    open();
    EXPECT_FALSE(Bird::instance.alive()) << "the fairy wakes with the play field, at the first game";
    play();
    crash();
    // The game over's replay: no game runs until its fade has swapped the screens.
    gm->OnReplay();
    ASSERT_FALSE(gm->isGameRunning);
    bird().isBirdMoving = false;  // only the game's state stands in the way
    bird().OnTap();
    EXPECT_FALSE(bird().thisAnimator->getBool("IsFly"));
    EXPECT_FALSE(bird().isBirdMoving);
    ASSERT_TRUE(stepUntil([&] { return gm->isGameRunning; }));
    bird().OnTap();
    EXPECT_TRUE(bird().isBirdMoving) << "taps count from the swap on";
    game->step(10);
    const float rising = body().velocity().y;
    bird().OnTap();  // in the air
    game->step();
    EXPECT_LT(body().velocity().y, rising) << "a second tap pushed the fairy up again";
    ASSERT_TRUE(stepUntil([&] { return fairyParent() == &nest(1).gameObject(); }));
    EXPECT_TRUE(bird().isBirdMoving) << "the settle takes a quarter of a second";
    bird().OnTap();  // while settling
    game->step();
    EXPECT_EQ(fairyParent(), &nest(1).gameObject());
    EXPECT_TRUE(body().isKinematic());
    ASSERT_TRUE(stepUntil([&] { return !bird().isBirdMoving; }));
    bird().OnTap();  // rested: it jumps
    EXPECT_TRUE(bird().isBirdMoving);
    EXPECT_EQ(fairyParent(), gm->gamePlayPanel.get());
}

TEST_F(BirdTest, ARisingFairyPassesThroughANestAndIsCaughtComingDown) {
    open();
    play();
    bird().OnTap();
    ph::GameObject& second = nest(1).gameObject();
    bool passedWhileRising = false;
    ASSERT_TRUE(stepUntil([&] {
        if (body().velocity().y > 0 && fairyY() > second.transform().position().y + 1.0f)
            passedWhileRising = fairyParent() != &second;
        return body().velocity().y < 0;
    }));
    EXPECT_TRUE(passedWhileRising);
    ASSERT_TRUE(stepUntil([&] { return fairyParent() == &second; }));
    EXPECT_LT(fairyY(), second.transform().position().y + 1.5f);
    EXPECT_TRUE(body().isKinematic());
    EXPECT_EQ(bird().gameObject().getComponent<ph::SpriteRenderer>()->sortingOrder, 1);
    EXPECT_FALSE(bird().thisAnimator->getBool("IsFly")) << "the flying pose ended at the top of the jump";
}

TEST_F(BirdTest, FallingIntoTheExitZoneEndsTheGameOneSecondLater) {
    open();
    play();
    bird().OnTap();
    // Nothing catches a fairy that is taken away from the nests: it falls out of the view.
    ASSERT_TRUE(stepUntil([&] { return body().velocity().y < 0; }));
    bird().transform().setPosition(glm::vec3(8.0f, fairyY(), 0.0f));
    ASSERT_TRUE(stepUntil([&] { return bird().thisAnimator->getBool("IsCrash"); }));
    const double crashed = ph::Time::time();
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.2f);
    EXPECT_LE(std::fabs(body().velocity().x), 2.5f);
    bird().OnTap();
    EXPECT_FALSE(bird().isBirdMoving && body().velocity().y > 0) << "a tap in the crash second jumped";
    ASSERT_TRUE(stepUntil([&] { return gm->isGameOver; }));
    EXPECT_NEAR(ph::Time::time() - crashed, 1.0, 0.04);
    EXPECT_FALSE(gm->gamePlayPanel->activeSelf());
    EXPECT_FALSE(bird().gameObject().activeSelf());
    EXPECT_TRUE(gm->gameState->activeSelf());
}

TEST_F(BirdTest, AnExitZoneEnteredWhileRisingDoesNothing) {
    open();
    play();
    // Below the exit zone, then up through it.
    bird().transform().setPosition(glm::vec3(0.0f, -14.0f, 0.0f));
    bird().OnTap();
    game->step(40);
    EXPECT_GT(fairyY(), -9.0f);
    EXPECT_FALSE(bird().thisAnimator->getBool("IsCrash"));
    EXPECT_FLOAT_EQ(body().gravityScale(), 1.3f);
}

TEST_F(BirdTest, APauseInTheCrashSecondDelaysTheGameOverAndAReplayCancelsIt) {
    open();
    play();
    bird().OnTap();
    ASSERT_TRUE(stepUntil([&] { return body().velocity().y < 0; }));
    bird().transform().setPosition(glm::vec3(8.0f, fairyY(), 0.0f));
    ASSERT_TRUE(stepUntil([&] { return bird().thisAnimator->getBool("IsCrash"); }));
    game->step(30);
    gm->OnPause();
    game->advance(3.0f);
    EXPECT_FALSE(gm->isGameOver) << "the game over came while paused";
    gm->OnContinue();
    ASSERT_TRUE(stepUntil([&] { return gm->isGameOver; }, 40));
    EXPECT_FALSE(bird().gameObject().activeSelf());

    // Once more, and a replay from the pause screen within the second.
    gm->OnReplay();
    ASSERT_TRUE(stepUntil([&] { return !gm->isFadding; }));
    bird().OnTap();
    ASSERT_TRUE(stepUntil([&] { return body().velocity().y < 0; }));
    bird().transform().setPosition(glm::vec3(8.0f, fairyY(), 0.0f));
    ASSERT_TRUE(stepUntil([&] { return bird().thisAnimator->getBool("IsCrash"); }));
    gm->OnPause();
    gm->OnReplay();
    EXPECT_TRUE(bird().gameObject().activeSelf()) << "the replay shows the fairy again";
    game->advance(2.0f);
    EXPECT_FALSE(gm->isGameOver);
    EXPECT_TRUE(gm->isGameRunning);
    EXPECT_FLOAT_EQ(fairyY(), bird().initPos.y) << "the new game put the fairy at its start";
    EXPECT_TRUE(body().isKinematic());
    EXPECT_FALSE(bird().thisAnimator->getBool("IsCrash"));
    EXPECT_TRUE(bird().thisAnimator->getBool("IsEnd"));
}

}  // namespace
