/*
 * Runs the two-step review flow: a request waits in requests_ until lateFrame grants it an info
 * id, and a launch spends that id. A launch then either opens the prompt, whose close callback
 * ends the flow, or goes into launches_ to be answered by the next lateFrame. No handler is
 * therefore called from inside the request or launch call itself.
 */
#include "platform/services/InGameReview.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/services/Deployment.h"
#include "platform/services/OverlayHost.h"
#include "platform/services/ReviewPrompt.h"

namespace ph {

namespace {
constexpr int kErrorInvalidInfo = -2;  // a launch with info this service never granted, or used twice
}

bool InGameReview::init(Engine& engine) {
    engine_ = &engine;
    host_ = engine.service<OverlayHost>();
    requests_.clear();
    launches_.clear();
    granted_.clear();
    promptUp_ = false;
    // With an interval of 60 s and a start at 10 s, no launch shows the prompt before 70 s.
    nextPromptAt_ = Time::unscaledTime() + Deployment::config().reviewPromptInterval;
    return host_ != nullptr;
}

void InGameReview::shutdown() {
    requests_.clear();
    launches_.clear();
    host_ = nullptr;
}

void InGameReview::log(const char* action) { log(action, Value::object()); }

void InGameReview::log(const char* action, Value extra) {
    extra["event"] = "review";
    extra["action"] = action;
    engine_->log().write(std::move(extra));
}

template <class F>
void InGameReview::callGame(const char* what, F&& fn) {
    // Handlers are game code running inside a service step: one that fails is logged, not fatal.
    try {
        fn();
    } catch (const std::exception& e) {
        engine_->log().error(std::string("a review ") + what + " handler failed: " + e.what(),
                             {{"kind", "callback"}, {"callback", what}, {"what", e.what()}});
    }
}

void InGameReview::requestReviewFlow(RequestHandler done) {
    log("requested");
    requests_.push_back({Deployment::config().reviewFrames, std::move(done)});
}

void InGameReview::launchReviewFlow(const ReviewInfo& info, LaunchHandler done) {
    // Erasing both checks and spends the id: a second launch with the same info finds nothing to
    // erase and gets the error.
    if (granted_.erase(info.id) == 0) {
        engine_->log().debug("review: launch with review info that was not granted or was used already");
        launches_.push_back({kErrorInvalidInfo, std::move(done)});
        return;
    }
    log("launched");
    const bool quotaAllows = Time::unscaledTime() >= nextPromptAt_ - 1e-6;
    if (quotaAllows && !promptUp_ && !host_->modalOpen()) return openPrompt(std::move(done));
    // Error 0 here too, so the game cannot tell from the result whether a prompt was shown.
    launches_.push_back({0, std::move(done)});  // nothing shown: the flow is over next frame
}

void InGameReview::openPrompt(LaunchHandler done) {
    promptUp_ = true;
    // The interval counts from the opening of the prompt, not from its closing.
    nextPromptAt_ = Time::unscaledTime() + Deployment::config().reviewPromptInterval;
    host_->open(std::make_unique<ReviewPrompt>([this, done = std::move(done)](int stars) {
        // Cleared before the handler runs, so promptShown() is already false inside it. The stars
        // go to the log only; the handler gets 0.
        promptUp_ = false;
        log("closed", {{"stars", stars}});
        if (done) callGame("launch", [&] { done(0); });
    }));
    log("shown");
}

void InGameReview::lateFrame() {
    // Handlers may ask again: what they add waits for the next frame.
    std::vector<PendingLaunch> launches = std::move(launches_);
    // Leaves a known empty list for launches added by the handlers below.
    launches_.clear();
    for (auto& l : launches)
        if (l.done) callGame("launch", [&] { l.done(l.error); });

    // Due handlers are collected first and called after the loop, because one that requests again
    // would grow requests_ and invalidate the iterator.
    std::vector<RequestHandler> due;
    for (auto it = requests_.begin(); it != requests_.end();) {
        // Counts down before testing: 3 frames complete in the third lateFrame, while 0 and 1 both
        // complete in the first.
        if (--it->framesLeft > 0) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->done));
        it = requests_.erase(it);
    }
    const DeploymentConfig& config = Deployment::config();
    for (auto& done : due) {
        ReviewFlowResult result;
        if (config.reviewFails) {
            result.error = config.reviewErrorCode;
            log("error", {{"code", result.error}});
        } else {
            result.info = ReviewInfo{nextInfo_++};
            // Recorded before the handler is called, so the handler can launch with this info
            // straight away.
            granted_.insert(result.info->id);
        }
        if (done) callGame("request", [&] { done(result); });
    }
}

}  // namespace ph
