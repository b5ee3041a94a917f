#include "shop/GetMoreCoins.h"

#include <functional>
#include <string>

#include "activities/AnimationHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "services/remoteAds.h"
#include "shell/Coins.h"
#include "shell/Guards.h"

namespace game {

void GetMoreCoins::fields(ph::Fields& f) { f("myCoinsLabel", myCoinsLabel); }

void GetMoreCoins::methods(ph::MethodTable& m) {
    m.add("ShowVideo", &GetMoreCoins::ShowVideo).add("Cancel", &GetMoreCoins::Cancel);
}

void GetMoreCoins::onEnable() {
    if (remoteAds* ads = remoteAds::Instance()) ads->hidebanner();
}

void GetMoreCoins::onDisable() {
    // Also on the way out: a closed panel gives the banner back (when an interstitial is ready).
    if (remoteAds* ads = remoteAds::Instance()) ads->showBannerr();
}

void GetMoreCoins::start() {
    showBalance();
    showVideoReadiness();
}

void GetMoreCoins::update() {
    showVideoReadiness();
    if (!ph::Input::backKeyDown()) return;
    // A popup over the panel that took this key closed itself; the panel stays.
    if (!ph::Input::get().backKeyTaken()) Cancel();
    ph::Engine::get().log().debug("pressed here");
}

void GetMoreCoins::ShowVideo() {
    static const std::function<void(bool)> reward = &GetMoreCoins::videoRewarded;
    if (remoteAds* ads = remoteAds::Instance()) ads->ShowRewardedAdd(reward);
}

void GetMoreCoins::Cancel() {
    if (!Guards::coinsPanelClose()) return;
    ph::Engine::get().world().destroy(gameObject());
    if (AnimationHandler* room = AnimationHandler::_instance.get()) {
        room->coinsPanelActive = false;
        if (ph::GameObject* mainPanel = room->mainScreenPanel.get()) mainPanel->setActive(true);
    }
}

void GetMoreCoins::videoRewarded(bool rewarded) {
    if (!rewarded) return;
    Coins::add(kVideoReward);
    // The reward comes before the video has played, while the panel that asked is still up.
    if (auto* panel = ph::Engine::get().world().findComponent<GetMoreCoins>()) panel->showBalance();
}

void GetMoreCoins::showVideoReadiness() {
    ph::GameObject* video = gameObject().find("Card/Video");
    auto* button = video ? video->getComponent<ph::Button>() : nullptr;
    if (!button) return;
    const ph::AdService* ads = ph::service<ph::AdService>();
    button->interactable = ads && ads->isRewardedVideoReady();
}

void GetMoreCoins::showBalance() {
    if (ph::Label* label = myCoinsLabel.get()) label->text = std::to_string(Coins::balance());
}

}  // namespace game
