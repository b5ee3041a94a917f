#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class Label;
}

namespace game {

/// The coins panel, on the root of the "GetCoins" template that the room's coins button opens in
/// place of the room's main button panel: it shows the balance, gives 100 coins for each rewarded
/// video, and closes with its cancel button or the back key. The banner is down while it is up.
/// The video button shows as unavailable (faded, silent) while no video is ready.
class GetMoreCoins : public ph::Behaviour {
public:
    /// Coins a video earns.
    static constexpr int32_t kVideoReward = 100;

    /// Shows the stored balance. Authored.
    ph::Handle<ph::Label> myCoinsLabel;

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    /// Video button: a rewarded video, when one is ready; its reward lands at once.
    void ShowVideo();
    /// Cancel button and back key: the panel goes and the room's main button panel comes back
    /// (not while the loading panel or a popup is up).
    void Cancel();

private:
    /// The reward of every video shown from a coins panel.
    static void videoRewarded(bool rewarded);
    void showBalance();
    void showVideoReadiness();
};

}  // namespace game
