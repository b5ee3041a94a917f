// The nests on the real mini-game scene: where new nests go and how they are drawn (static or
// swinging, the speed bounds by height), the swing, the catch with the fairy resting 0.5 above
// the nest and moving with it, and the camera points.
#include "minigame/FairyGameScene.h"

#include "platform/core/Random.h"

using game::GameManager;
using game::Nest;

namespace {

// The nests are checked partly by real jumps and partly by calling GenerateNewNest directly, which
// draws many nests without climbing to them. In generatedNest the indices 0 to 2 are the default
// nests, and the made ones follow from 3 on. Fixed seeds make the draws repeatable.
class NestTest : public test::FairyGameScene {};

TEST_F(NestTest, TheFirstLandingMakesANest5Point5AboveTheTopDefaultNest) {
    open();
    play();
    ASSERT_EQ(gm->generatedNest.size(), 3u);
    ASSERT_TRUE(jumpAndSettle());
    ASSERT_EQ(fairyParent(), &nest(1).gameObject()) << "the second default nest catches the first jump";
    ASSERT_EQ(gm->generatedNest.size(), 4u);
    EXPECT_FLOAT_EQ(nest(3).transform().position().y, nest(2).transform().position().y + 5.5f);
    EXPECT_TRUE(nest(1).isNestGenerated);
    EXPECT_EQ(nest(3).gameObject().parent(), gm->gamePlayPanel.get());
    EXPECT_FALSE(nest(3).isCameraPoint) << "the 1st new nest makes 4 nests: not a camera point";

    // Falling back into a nest that already made one makes nothing.
    const glm::vec3 rest = bird().transform().localPosition();
    EXPECT_NEAR(rest.y, Nest::kRestHeight, 1e-4);
    // Stages a fall without a jump: lifted 2 above its nest, marked as moving and given back to
    // gravity, the fairy drops and is caught again. Without the moving flag the wait below would
    // end before it had begun.
    bird().transform().setPosition(bird().transform().position() + glm::vec3(0, 2, 0));
    bird().isBirdMoving = true;
    body().setKinematic(false);
    ASSERT_TRUE(stepUntil([&] { return !bird().isBirdMoving; }));
    EXPECT_EQ(fairyParent(), &nest(1).gameObject());
    EXPECT_EQ(gm->generatedNest.size(), 4u);
}

TEST_F(NestTest, AfterAStaticNestAlwaysASwingingOneAndSwingingOnesSwingAboutTheMiddle) {
    open({}, 12345);
    play();
    int statics = 0;
    bool previousStatic = false;
    for (int i = 0; i < 60; ++i) {
        gm->GenerateNewNest();
        const Nest& made = nest(gm->generatedNest.size() - 1);
        if (made.isStaticNest) {
            ++statics;
            EXPECT_FALSE(previousStatic) << "two still nests in a row at " << i;
            EXPECT_LE(std::fabs(made.transform().position().x), 4.0f);
        } else {
            EXPECT_FLOAT_EQ(made.amountOfDisplacement, 4.0f);
            EXPECT_FLOAT_EQ(made.initialXComponent, 0.0f);
        }
        EXPECT_EQ(made.isCameraPoint, gm->generatedNest.size() % 2 == 1);
        previousStatic = made.isStaticNest;
    }
    // Half of the nests after a swinging one are still and none after a still one, so in the long
    // run a third are still: about 20 of 60. Asking for more than 10 leaves room for chance.
    EXPECT_GT(statics, 10) << "a still nest follows a swinging one half of the time";
    EXPECT_EQ(gm->isPrevNestStatic, previousStatic);

    // A few frames on, every swinging nest stands where its swing has it; still ones have not moved.
    std::vector<float> before;
    // The three default nests are skipped, so the value for nest i is found at before[i - 3].
    for (size_t i = 3; i < gm->generatedNest.size(); ++i) before.push_back(nest(i).transform().position().x);
    game->step(30);
    const float t = static_cast<float>(ph::Time::time());
    for (size_t i = 3; i < gm->generatedNest.size(); ++i) {
        const Nest& n = nest(i);
        const float x = n.transform().position().x;
        if (n.isStaticNest) {
            EXPECT_FLOAT_EQ(x, before[i - 3]);
            continue;
        }
        // The swing is a sine of game time, mirrored when isMovingRight is set: where t * speed is
        // a quarter turn, the nest stands at 4, or at -4 when mirrored.
        const float a = std::sin(t * n.speed) * 4.0f;
        EXPECT_NEAR(x, n.isMovingRight ? -a : a, 1e-3) << "nest " << i;
        EXPECT_LE(std::fabs(x), 4.0f);
    }
}

TEST_F(NestTest, TheFastestSwingGrowsWithTheHeightOfTheTopNest) {
    struct Row {
        float top, fastest;
    };
    // Speeds are drawn between 0.4 and a bound that grows with the height. The lowest and highest
    // of 150 draws must come within a tenth of the range from its ends: at height 300 the range is
    // 0.4 to 3.0, so the lowest must be under 0.66 and the highest over 2.74.
    for (const Row& r : {Row{20, 0.5f}, Row{300, 3.0f}, Row{800, 5.0f}}) {
        SCOPED_TRACE(r.top);
        open();
        play();
        gm->isPrevNestStatic = true;  // every draw a swinging nest
        ph::GameObject& top = *gm->generatedNest.back();
        float lowest = 100, highest = 0;
        for (int i = 0; i < 150; ++i) {
            top.transform().setPosition(glm::vec3(0, r.top, 0));
            // Drops the nest of the last draw from the list, so the raised default nest is the top
            // again and the new one lands at index 3.
            gm->generatedNest.resize(3);
            // Set again before each draw, since drawing a swinging nest clears it and the next one
            // could then be still.
            gm->isPrevNestStatic = true;
            gm->GenerateNewNest();
            const Nest& made = nest(3);
            ASSERT_FALSE(made.isStaticNest);
            lowest = std::min(lowest, made.speed);
            highest = std::max(highest, made.speed);
        }
        EXPECT_GE(lowest, 0.4f);
        EXPECT_LT(lowest, 0.4f + 0.1f * (r.fastest - 0.4f));
        EXPECT_LE(highest, r.fastest);
        EXPECT_GT(highest, r.fastest - 0.1f * (r.fastest - 0.4f));
    }
}

TEST_F(NestTest, TheFairyRests0Point5AboveTheNestAndSwingsWithIt) {
    open();
    play();
    ASSERT_TRUE(jumpAndSettle());
    const Nest& second = nest(1);
    ASSERT_FALSE(second.isStaticNest);
    float travelled = 0;
    float x = second.transform().position().x;
    for (int i = 0; i < 60; ++i) {
        game->step();
        const glm::vec3 n = second.transform().position();
        const glm::vec3 f = bird().transform().position();
        EXPECT_NEAR(f.x, n.x, 1e-4);
        EXPECT_NEAR(f.y, n.y + 0.5f, 1e-4);
        // Adds up the distances without their sign, so a swing that turns back does not cancel
        // itself out.
        travelled += std::fabs(n.x - x);
        x = n.x;
    }
    EXPECT_GT(travelled, 0.3f) << "the nest did not swing";
}

TEST_F(NestTest, APauseDuringTheSettleLetsTheFairyJumpAgainAfterIt) {
    open();
    play();
    bird().OnTap();
    ASSERT_TRUE(stepUntil([&] { return fairyParent() == &nest(1).gameObject(); }));
    // Three frames into a settle of a quarter second (15 frames), so about 12 are left after the
    // pause; the limit of 30 below gives up soon if the settle never ends.
    game->step(3);
    gm->OnPause();
    game->advance(1.0f);
    gm->OnContinue();
    ASSERT_TRUE(stepUntil([&] { return !bird().isBirdMoving; }, 30)) << "the fairy was left unable to jump";
    EXPECT_NEAR(bird().transform().localPosition().y, Nest::kRestHeight, 1e-4);
}

TEST_F(NestTest, ACameraPointNestMovesTheCameraUpToTheNextNestAndOthersLeaveIt) {
    open();
    play();
    ph::Transform& cam = game::MainCamera::instance->transform();
    ASSERT_TRUE(jumpAndSettle());  // into the second nest: no camera point
    // Longer than the camera's one-second move, so a move started by this landing would have ended
    // and would show.
    game->step(70);
    EXPECT_EQ(cam.position(), glm::vec3(0, 0, -10));
    ASSERT_TRUE(climbInto(2));  // the third is one
    ASSERT_TRUE(nest(2).isCameraPoint);
    game->step(70);
    const float target = nest(2).transform().position().y + 5.5f;
    EXPECT_EQ(cam.position(), glm::vec3(0, target, -10));
    // Landing there once more moves the camera to the same height, no further.
    bird().transform().setPosition(bird().transform().position() + glm::vec3(0, 2, 0));
    bird().isBirdMoving = true;
    body().setKinematic(false);
    ASSERT_TRUE(stepUntil([&] { return !bird().isBirdMoving; }));
    ASSERT_EQ(fairyParent(), &nest(2).gameObject());
    game->step(70);
    EXPECT_EQ(cam.position(), glm::vec3(0, target, -10));
}

}  // namespace
