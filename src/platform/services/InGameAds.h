#pragma once
#include "platform/core/Service.h"
#include "platform/core/Value.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AdReadiness.h"
#include "platform/services/AdService.h"

namespace ph {

class OverlayHost;

/// The ad service the game ships with: its ads are the engine's own overlays (AdOverlay,
/// BannerOverlay) and never reach a network, carry no identifiers and track nothing. Readiness
/// follows the deployment values per kind (ready, never, or after a load time, again after each
/// show), so every path of the game's ad code can be reached. Every call but the readiness
/// checks writes {"event":"ad","kind":...,"action":...} to the event log.
///
/// Needs Deployment and OverlayHost added before it.
class InGameAds : public Service, public AdService {
public:
    /// The network name rewarded videos report.
    static constexpr const char* kNetwork = "in-game";

    [[nodiscard]] const char* name() const override { return "ads"; }
    bool init(Engine& engine) override;
    void shutdown() override;
    /// Shows a banner that was asked for while it was still loading, once it has loaded.
    void lateFrame() override;

    void initialise() override;
    [[nodiscard]] bool isRewardedVideoReady() const override;
    void showRewardedVideo(RewardedHandler onClosed) override;
    [[nodiscard]] bool isInterstitialReady() const override;
    void showInterstitial() override;
    void showBanner(BannerPosition position, BannerSize size) override;
    void hideBanner() override;

    /// The banner currently drawn, or nullptr.
    [[nodiscard]] const BannerOverlay* banner() const noexcept { return bannerOverlay_; }
    /// The interstitial or rewarded video currently up, or nullptr.
    [[nodiscard]] const AdOverlay* fullScreenAd() const noexcept { return current_; }

private:
    struct Slot {
        AdReadiness readiness;
        double readyAt = 0.0;  // unscaled time when the loading ad is ready (Mode::Delay)
    };
    [[nodiscard]] bool loaded(const Slot& slot) const;
    [[nodiscard]] bool fullScreenReady(const Slot& slot) const;
    void openFullScreen(AdOverlay::Kind kind, Slot& slot, RewardedHandler onClosed);
    void onFullScreenClosed(Slot& slot, const char* kind, bool completed, const RewardedHandler& onClosed);
    void showBannerNow();
    void log(const char* kind, const char* action);
    void log(const char* kind, const char* action, Value extra);

    Engine* engine_ = nullptr;
    OverlayHost* host_ = nullptr;
    Slot banner_, interstitial_, rewarded_;
    BannerOverlay* bannerOverlay_ = nullptr;
    bool bannerWanted_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    BannerSize bannerSize_ = BannerSize::Standard;
    const AdOverlay* current_ = nullptr;
};

}  // namespace ph
