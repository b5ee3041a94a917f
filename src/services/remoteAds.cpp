/*
 * Wraps the ad service behind one object kept across scene loads. Each call looks the service up
 * afresh and does nothing when there is none, so callers need no check of their own.
 */
#include "services/remoteAds.h"

#include "platform/core/Engine.h"
#include "platform/services/AdService.h"

namespace game {

ph::Handle<remoteAds> remoteAds::instance;

void remoteAds::methods(ph::MethodTable& m) {
    m.add("checkvideo", &remoteAds::checkvideo)
        .add("showInterr", &remoteAds::showInterr)
        .add("showBannerr", &remoteAds::showBannerr)
        .add("hidebanner", &remoteAds::hidebanner);
}

void remoteAds::awake() {
    ph::Engine& engine = ph::Engine::get();
    // The first wrapper keeps its place; a later one is destroyed before it can overwrite
    // instance.
    if (instance) {
        engine.world().destroy(gameObject());
        return;
    }
    instance = this;
    engine.keepAcrossLoads(gameObject());
}

void remoteAds::checkvideo() {
    ph::AdService* ads = ph::service<ph::AdService>();
    // The flag is only ever raised, so it can outlive the video it was raised for. ShowRewardedAdd
    // therefore asks the service again.
    if (ads && ads->isRewardedVideoReady()) rewardavailable = true;
}

void remoteAds::ShowRewardedAdd(const std::function<void(bool)>& callback) {
    ph::AdService* ads = ph::service<ph::AdService>();
    // Returns without calling the callback, so a caller must not wait for an answer.
    if (!ads || !ads->isRewardedVideoReady()) return;
    // The report comes later, so the lambda holds a handle instead of a bare pointer: if the
    // wrapper is gone by then, the report is dropped.
    ads->showRewardedVideo([self = ph::Handle<remoteAds>(this)](bool completed, const std::string& network) {
        if (remoteAds* wrapper = self.get()) wrapper->CompleteMethod(completed, network);
    });
    // The reward does not wait for the video: the child gets it whether or not it is watched.
    if (callback) callback(true);
}

void remoteAds::showInterr() {
    ph::AdService* ads = ph::service<ph::AdService>();
    if (ads && ads->isInterstitialReady()) ads->showInterstitial();
}

void remoteAds::showBannerr() {
    // The banner goes up only when an interstitial has loaded, whatever the banner's own state.
    ph::AdService* ads = ph::service<ph::AdService>();
    if (ads && ads->isInterstitialReady()) ads->showBanner(ph::BannerPosition::Top, ph::BannerSize::Standard);
}

void remoteAds::hidebanner() {
    if (ph::AdService* ads = ph::service<ph::AdService>()) ads->hideBanner();
}

void remoteAds::CompleteMethod(bool completed, const std::string& advertiser) {
    ph::Engine::get().log().debug("Closed rewarded from: " + advertiser + " -> Completed " +
                                  (completed ? "True" : "False"));
}

}  // namespace game
