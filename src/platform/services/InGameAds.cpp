/*
 * Plays the part of an ad network with the engine's own overlays. Each kind of ad has a Slot
 * saying when it counts as loaded; the show calls test it, then open an overlay through the
 * OverlayHost and keep a plain pointer to it. A full-screen ad reports back through its close
 * callback, which clears that pointer, restarts the slot's load time and then calls the game. A
 * banner asked for too early is remembered and shown by lateFrame. init must find the host before
 * any of this works.
 */
#include "platform/services/InGameAds.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/services/Deployment.h"
#include "platform/services/OverlayHost.h"

namespace ph {
namespace {
constexpr const char* kBanner = "banner";
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
}  // namespace

bool InGameAds::init(Engine& engine) {
    engine_ = &engine;
    host_ = engine.service<OverlayHost>();
    if (!host_) return false;
    const DeploymentConfig& config = Deployment::config();
    // The first ads start loading with the run, so a run that starts in a later scene finds them
    // as a player arriving from the start scene would.
    const double now = Time::unscaledTime();
    banner_ = {config.banner, now + config.banner.seconds};
    interstitial_ = {config.interstitial, now + config.interstitial.seconds};
    rewarded_ = {config.rewarded, now + config.rewarded.seconds};
    bannerOverlay_ = nullptr;
    bannerWanted_ = false;
    current_ = nullptr;
    return true;
}

void InGameAds::shutdown() {
    if (host_) {
        host_->close(bannerOverlay_);
        host_->close(current_);
    }
    bannerOverlay_ = nullptr;
    current_ = nullptr;
    host_ = nullptr;
}

void InGameAds::log(const char* kind, const char* action) { log(kind, action, Value::object()); }

// A null kind leaves the field out, as for the event of initialise, which concerns no single ad.
void InGameAds::log(const char* kind, const char* action, Value extra) {
    extra["event"] = "ad";
    if (kind) extra["kind"] = kind;
    extra["action"] = action;
    engine_->log().write(std::move(extra));
}

bool InGameAds::loaded(const Slot& slot) const {
    switch (slot.readiness.mode) {
        case AdReadiness::Mode::Ready: return true;
        case AdReadiness::Mode::Never: return false;
        case AdReadiness::Mode::Delay: break;
    }
    // The small tolerance absorbs rounding in the summed times: with readyAt at 5.0, a clock
    // reading 4.9999995 already counts as loaded.
    return Time::unscaledTime() >= slot.readyAt - 1e-6;
}

bool InGameAds::fullScreenReady(const Slot& slot) const {
    // One full-screen overlay at a time: nothing is ready while an ad or the review prompt is up.
    return loaded(slot) && current_ == nullptr && !host_->modalOpen();
}

void InGameAds::initialise() { log(nullptr, "initialised"); }

bool InGameAds::isRewardedVideoReady() const { return fullScreenReady(rewarded_); }
bool InGameAds::isInterstitialReady() const { return fullScreenReady(interstitial_); }

void InGameAds::showRewardedVideo(RewardedHandler onClosed) {
    log(kRewarded, "requested");
    // When the ad is not ready, onClosed is dropped without being called; the game learns of it
    // only by asking isRewardedVideoReady first.
    if (!fullScreenReady(rewarded_)) return log(kRewarded, "not-ready");
    openFullScreen(AdOverlay::Kind::Rewarded, rewarded_, std::move(onClosed));
}

void InGameAds::showInterstitial() {
    log(kInterstitial, "requested");
    if (!fullScreenReady(interstitial_)) return log(kInterstitial, "not-ready");
    openFullScreen(AdOverlay::Kind::Interstitial, interstitial_, {});
}

void InGameAds::openFullScreen(AdOverlay::Kind kind, Slot& slot, RewardedHandler onClosed) {
    const char* kindName = kind == AdOverlay::Kind::Rewarded ? kRewarded : kInterstitial;
    // The callback holds the slot by reference, which works because the slots are members of this
    // service. kindName points to a constant, so it stays valid as well.
    auto overlay = std::make_unique<AdOverlay>(
        kind, [this, &slot, kindName, handler = std::move(onClosed)](bool completed) {
            onFullScreenClosed(slot, kindName, completed, handler);
        });
    // Taken before the move below hands ownership to the host; from here on current_ only
    // observes.
    current_ = overlay.get();
    host_->open(std::move(overlay));
    log(kindName, "shown");
}

void InGameAds::onFullScreenClosed(Slot& slot, const char* kind, bool completed, const RewardedHandler& onClosed) {
    // Cleared before the handler runs, so fullScreenAd() no longer returns the closed ad if the
    // handler asks.
    current_ = nullptr;
    // With a load time of 30 s, an ad closed at 100 s is ready again from 130 s, however long it
    // was on screen.
    slot.readyAt = Time::unscaledTime() + slot.readiness.seconds;  // the next one starts loading now
    // Compares the text, not the pointers.
    const bool rewarded = kind == std::string_view(kRewarded);
    if (rewarded && completed) log(kind, "completed");
    // Only a rewarded video carries the completed field; one closed early logs "closed" with false
    // and no "completed" event before it.
    log(kind, "closed", rewarded ? Value{{"completed", completed}} : Value::object());
    // Interstitials are opened with an empty handler and end here.
    if (!onClosed) return;
    // The handler is game code running inside a service step: one that fails is logged, not fatal.
    try {
        onClosed(completed, kNetwork);
    } catch (const std::exception& e) {
        engine_->log().error(std::string("a rewarded video's close handler failed: ") + e.what(),
                             {{"kind", "callback"}, {"callback", "rewarded video closed"}, {"what", e.what()}});
    }
}

void InGameAds::showBanner(BannerPosition position, BannerSize size) {
    log(kBanner, "requested");
    // Set before the readiness test, so a request that logs "not-ready" is still served later by
    // lateFrame.
    bannerWanted_ = true;
    // A banner cannot be moved in place here: another position or size closes it and a new one is
    // made. The same request again keeps the overlay.
    if (bannerOverlay_ && (position != bannerPosition_ || size != bannerSize_)) {
        host_->close(bannerOverlay_);
        bannerOverlay_ = nullptr;
    }
    bannerPosition_ = position;
    bannerSize_ = size;
    if (!loaded(banner_)) return log(kBanner, "not-ready");
    showBannerNow();
}

void InGameAds::showBannerNow() {
    // An overlay already up is reused, so "shown" can be logged again without a second banner.
    if (!bannerOverlay_)
        bannerOverlay_ = static_cast<BannerOverlay*>(
            &host_->open(std::make_unique<BannerOverlay>(bannerPosition_, bannerSize_)));
    log(kBanner, "shown");
}

void InGameAds::hideBanner() {
    // Also cancels a request still waiting for its load, which lateFrame would otherwise show.
    bannerWanted_ = false;
    host_->close(bannerOverlay_);
    bannerOverlay_ = nullptr;
    log(kBanner, "hidden");
}

void InGameAds::lateFrame() {
    // The test for an existing overlay keeps this from logging "shown" every frame.
    if (bannerWanted_ && !bannerOverlay_ && loaded(banner_)) showBannerNow();
}

}  // namespace ph
