#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace ph {

/// A granted review flow, to be launched once.
struct ReviewInfo {
    uint64_t id = 0;
};

/// How a review request ended: error 0 with the info, or an error code without it.
struct ReviewFlowResult {
    int error = 0;
    std::optional<ReviewInfo> info;
};

/// The store's in-app review: ask for a review flow, then launch it with the info granted. Both
/// complete later, in a frame of their own; whether anything is shown is the store's decision.
class ReviewService {
public:
    using RequestHandler = std::function<void(const ReviewFlowResult&)>;
    /// Runs when a launched flow is over, with 0 or an error code.
    using LaunchHandler = std::function<void(int error)>;

    virtual ~ReviewService() = default;

    /// Asks for a review flow; `done` runs a few frames later.
    virtual void requestReviewFlow(RequestHandler done) = 0;
    /// Launches the flow `info` grants (once per info); `done` runs when it is over.
    virtual void launchReviewFlow(const ReviewInfo& info, LaunchHandler done = {}) = 0;

};

}  // namespace ph
