#pragma once
#include <functional>
#include <string>

#include "platform/services/BannerOverlay.h"

namespace ph {

/// The ad service the game shows its ads through: banners, interstitials and rewarded videos.
/// Shows of an ad that is not ready do nothing; the game asks first.
class AdService {
public:
    /// Runs when a rewarded video closes: whether it ran to its end, and the serving network.
    using RewardedHandler = std::function<void(bool completed, const std::string& network)>;

    virtual ~AdService() = default;

    /// Sets the service up (the start scene calls it once; later calls change nothing).
    virtual void initialise() = 0;
    [[nodiscard]] virtual bool isRewardedVideoReady() const = 0;
    /// Shows a rewarded video; `onClosed` runs when it closes (not at all when none was ready).
    virtual void showRewardedVideo(RewardedHandler onClosed) = 0;
    [[nodiscard]] virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    /// Shows the banner (and keeps it up until hideBanner); one that is still loading appears when loaded.
    virtual void showBanner(BannerPosition position, BannerSize size) = 0;
    virtual void hideBanner() = 0;

};

}  // namespace ph
