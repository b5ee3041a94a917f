// The in-game review service: requests that complete frames later with info or an error, the
// prompt's quota, and the prompt itself (input block, stars, back key).
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/services/InGameReview.h"
#include "platform/services/OverlayHost.h"
#include "platform/services/ReviewPrompt.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"

using test::TestGame;

namespace {

class InGameReviewTest : public ::testing::Test {
protected:
    // Takes the settings under "review" in the deployment, such as the frames until a request
    // completes or the seconds between prompts. Each test calls it once, so no earlier game has to
    // be cleared away.
    void start(ph::Value review) {
        TestGame::Options o;
        o.extra.deployment = {{"review", std::move(review)}};
        g = std::make_unique<TestGame>(std::move(o));
        review_ = g->engine().service<ph::InGameReview>();
        ASSERT_NE(review_, nullptr);
    }
    // Lists only the actions, in order. Codes and stars are read from the events themselves.
    std::vector<std::string> reviewLog() const {
        std::vector<std::string> out;
        for (auto& e : g->events("review")) out.push_back(e["action"].get<std::string>());
        return out;
    }
    // Requests a flow and returns its result once it has completed.
    ph::ReviewFlowResult requestAndWait() {
        std::optional<ph::ReviewFlowResult> got;
        review_->requestReviewFlow([&](const ph::ReviewFlowResult& r) { got = r; });
        // Gives up after ten frames, so a request that never completes fails the check below
        // instead of hanging. The caller then gets a default result.
        for (int i = 0; i < 10 && !got; ++i) g->step();
        EXPECT_TRUE(got.has_value());
        return got.value_or(ph::ReviewFlowResult{});
    }
    std::unique_ptr<TestGame> g;
    ph::InGameReview* review_ = nullptr;
};

TEST_F(InGameReviewTest, ARequestCompletesAfterTheConfiguredFramesWithReviewInfo) {
    start({{"completeAfterFrames", 4}});
    int calls = 0;
    ph::ReviewFlowResult got;
    review_->requestReviewFlow([&](const ph::ReviewFlowResult& r) {
        ++calls;
        got = r;
    });
    // Three frames are one short of the configured four, so the callback may not have run yet; the
    // single step after it is the fourth.
    g->step(3);
    EXPECT_EQ(calls, 0);
    g->step();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got.error, 0);
    ASSERT_TRUE(got.info.has_value());
    g->step(5);
    EXPECT_EQ(calls, 1);
    // Granting the info is not logged; only the request is.
    EXPECT_EQ(reviewLog(), std::vector<std::string>{"requested"});
}

TEST_F(InGameReviewTest, AFailingStoreAnswersWithItsErrorCodeAndNoInfo) {
    start({{"result", "error"}, {"errorCode", -100}});
    const ph::ReviewFlowResult r = requestAndWait();
    EXPECT_EQ(r.error, -100);
    EXPECT_FALSE(r.info.has_value());
    EXPECT_EQ(reviewLog(), (std::vector<std::string>{"requested", "error"}));
    // The store's code goes both to the callback and into the log entry of the error.
    EXPECT_EQ(g->events("review").back()["code"], -100);
}

TEST_F(InGameReviewTest, ThePromptShowsAtMostOncePerIntervalCountedFromTheStart) {
    // The start of the run counts like an earlier prompt: none may show in the first 10 s, nor
    // within 10 s of the last one.
    start({{"promptIntervalSeconds", 10}});
    std::vector<int> launchResults;
    auto launch = [&] {
        const ph::ReviewFlowResult r = requestAndWait();
        ASSERT_TRUE(r.info.has_value());
        review_->launchReviewFlow(*r.info, [&](int error) { launchResults.push_back(error); });
    };
    launch();  // too early in the run
    g->step();
    EXPECT_FALSE(review_->promptShown());
    EXPECT_EQ(launchResults, std::vector<int>{0});  // over without a prompt, no error
    // The few frames already run plus these 10 s put the next launch past the interval.
    g->advance(10.0f);
    launch();
    // The prompt is up as soon as the launch returns, without a step.
    EXPECT_TRUE(review_->promptShown());
    g->back();
    g->step();
    EXPECT_FALSE(review_->promptShown());
    EXPECT_EQ(launchResults, (std::vector<int>{0, 0}));
    // Only about 5 of the 10 s have passed since the second launch showed its prompt, so the third
    // shows none.
    g->advance(5.0f);
    launch();  // within the interval of the last prompt
    g->step();
    EXPECT_FALSE(review_->promptShown());
    // A launch held back by the quota logs "launched" with no "shown" after it, as the first and
    // third do here.
    EXPECT_EQ(reviewLog(), (std::vector<std::string>{"requested", "launched", "requested", "launched", "shown", "closed",
                                                     "requested", "launched"}));
}

TEST_F(InGameReviewTest, ReviewInfoLaunchesOnceAndOnlyWhenGranted) {
    // An interval of 0 lifts the quota, so a prompt that stays away below does so because of its
    // info.
    start({{"promptIntervalSeconds", 0}});
    const ph::ReviewFlowResult r = requestAndWait();
    std::vector<int> results;
    // This info was made up here, not granted by a request. The launch answers with an error,
    // unlike one held back by the quota, which answers 0.
    review_->launchReviewFlow(ph::ReviewInfo{9999}, [&](int e) { results.push_back(e); });
    g->step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0], 0);
    EXPECT_FALSE(review_->promptShown());
    review_->launchReviewFlow(*r.info);
    EXPECT_TRUE(review_->promptShown());
    g->back();
    g->step();
    // The same info a second time: the first launch used it up, so this one fails like the made-up
    // one.
    review_->launchReviewFlow(*r.info, [&](int e) { results.push_back(e); });
    g->step();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[1], 0);
    EXPECT_FALSE(review_->promptShown());
}

TEST_F(InGameReviewTest, ThePromptBlocksTheGameAndClosesOnAStarWithItsRating) {
    start({{"promptIntervalSeconds", 0}});
    test::RecordingCanvas canvas;
    review_->launchReviewFlow(*requestAndWait().info);
    ASSERT_TRUE(review_->promptShown());
    EXPECT_TRUE(ph::Input::get().blocked());
    // One cleared frame, so the five stars are those of a single drawing of the prompt.
    canvas.clear();
    g->step();
    EXPECT_EQ(canvas.spritesNamed(ph::Overlay::kStarSprite).size(), 5u);
    auto texts = canvas.textStrings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Not now"), texts.end());
    // Stars are numbered from 1: the rectangle of star 4 gives a rating of 4 in the log.
    g->tap(ph::ReviewPrompt::starRect(g->engine().screenSize(), 4).centre());
    EXPECT_FALSE(review_->promptShown());
    EXPECT_EQ(g->events("review").back()["action"], "closed");
    EXPECT_EQ(g->events("review").back()["stars"], 4);
    // The block lasts through the frame that closed the prompt, so the game gets its input back
    // one frame later.
    g->step();
    EXPECT_FALSE(ph::Input::get().blocked());
}

}  // namespace
