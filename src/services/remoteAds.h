#pragma once
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The one way the game shows ads. Lives on a boot object that survives every scene load; a
/// scene that brings a second wrapper loses it at once. All scenes reach it through `instance`.
class remoteAds : public ph::Behaviour {
public:
    /// The surviving wrapper; set when it is created, never cleared.
    static ph::Handle<remoteAds> instance;
    /// The surviving wrapper, or nullptr before it exists.
    [[nodiscard]] static remoteAds* Instance() { return instance.get(); }

    /// True once a check found a rewarded video ready; never set back.
    bool rewardavailable = false;

    void methods(ph::MethodTable& m) override;
    void awake() override;

    /// Notes that a rewarded video is ready, if the ad service has one (the rooms call it every 2 s).
    void checkvideo();
    /// With a video ready: shows it and at once calls `callback(true)` (an empty callback grants
    /// nothing). Without one: does nothing at all.
    void ShowRewardedAdd(const std::function<void(bool)>& callback);
    /// Shows an interstitial when one is ready.
    void showInterr();
    /// Shows the standard banner at the top, but only when an interstitial is ready.
    void showBannerr();
    void hidebanner();

private:
    /// The ad service's report when a rewarded video closes; only the debug line hears of it.
    void CompleteMethod(bool completed, const std::string& advertiser);
};

}  // namespace game
