#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The start scene's loader: initialises the ad service when it is created and keeps the cover
/// over the screen for the first 4 seconds of game time.
class DataLoader : public ph::Behaviour {
public:
    void fields(ph::Fields& f) override;
    void awake() override;

private:
    ph::Routine HideCover();

    static constexpr float kCoverSeconds = 4.0f;
    ph::Handle<ph::GameObject> loading;  ///< the cover; authored
};

}  // namespace game
