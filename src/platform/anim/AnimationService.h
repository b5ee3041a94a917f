#pragma once
#include <cstdint>
#include <vector>

#include "platform/anim/AnimationAssets.h"
#include "platform/core/Service.h"

namespace ph {

class ClipPlayer;
class StateMachine;

/// Animation: the clip and state machine library, and frame step 7 for every enabled state
/// machine and clip player. State machines run first, so a clip that a transition starts shows
/// its first pose in the same frame; then the clip players advance and pose their objects.
class AnimationService final : public Service {
public:
    AnimationService() = default;
    AnimationService(const AnimationService&) = delete;
    AnimationService& operator=(const AnimationService&) = delete;

    [[nodiscard]] const char* name() const override { return "animation"; }
    bool init(Engine& engine) override;
    void shutdown() override;
    void lateFrame() override;


    [[nodiscard]] AnimationAssets& assets() noexcept { return assets_; }

    // Enabled players and machines join and leave here (their onEnable / onDisable).
    void add(ClipPlayer& p);
    void remove(ClipPlayer& p);
    void add(StateMachine& m);
    void remove(StateMachine& m);
    [[nodiscard]] size_t playerCount() const noexcept { return players_.size() - deadPlayers_; }
    [[nodiscard]] size_t machineCount() const noexcept { return machines_.size() - deadMachines_; }

private:
    template <class T>
    static void compact(std::vector<T*>& list, size_t& dead);

    AnimationAssets assets_;
    // Slots go null when their owner leaves during a walk; compacted after it.
    std::vector<ClipPlayer*> players_;
    std::vector<StateMachine*> machines_;
    size_t deadPlayers_ = 0, deadMachines_ = 0;
};

}  // namespace ph
