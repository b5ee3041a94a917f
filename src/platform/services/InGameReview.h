#pragma once
#include <set>
#include <vector>

#include "platform/core/Service.h"
#include "platform/core/Value.h"
#include "platform/services/ReviewService.h"

namespace ph {

class OverlayHost;

/// The review service the game ships with. A request completes after a configured number of
/// frames, with review info or with the configured error code. A launch shows the engine's own
/// review prompt (ReviewPrompt) at most once per configured interval, the interval counting from
/// the start of the run too, so the prompt never greets a child at start-up; other launches end
/// without showing anything. Logged as {"event":"review","action":...}: "requested", "error",
/// "launched", "shown", and "closed" with the stars given.
///
/// Needs Deployment and OverlayHost added before it.
class InGameReview : public Service, public ReviewService {
public:
    [[nodiscard]] const char* name() const override { return "review"; }
    bool init(Engine& engine) override;
    void shutdown() override;
    /// Completes the requests and launches that are due.
    void lateFrame() override;

    void requestReviewFlow(RequestHandler done) override;
    void launchReviewFlow(const ReviewInfo& info, LaunchHandler done = {}) override;

    /// True while the review prompt is up.
    [[nodiscard]] bool promptShown() const noexcept { return promptUp_; }
    /// Requests and launches not yet completed.
    [[nodiscard]] size_t pending() const noexcept { return requests_.size() + launches_.size(); }

private:
    struct PendingRequest {
        int framesLeft;
        RequestHandler done;
    };
    struct PendingLaunch {
        int error;
        LaunchHandler done;
    };
    void openPrompt(LaunchHandler done);
    void log(const char* action);
    void log(const char* action, Value extra);
    template <class F>
    void callGame(const char* what, F&& fn);

    Engine* engine_ = nullptr;
    OverlayHost* host_ = nullptr;
    std::vector<PendingRequest> requests_;
    std::vector<PendingLaunch> launches_;
    std::set<uint64_t> granted_;  // infos handed out and not yet launched
    uint64_t nextInfo_ = 1;
    double nextPromptAt_ = 0.0;  // unscaled time from which a launch may show the prompt
    bool promptUp_ = false;
};

}  // namespace ph
