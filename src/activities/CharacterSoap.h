#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class SpriteRenderer;
}

namespace game {

/// The bathroom's one list of soap-foam spots. The pets' foam objects (MySoap) add their spots to
/// it before their first frame; the shower reads it to wash the spots off and to see when the pet
/// is clean. The list is never emptied: the spots of a pet that was replaced stay in it as empty
/// handles, and every reader skips them.
class CharacterSoap : public ph::Behaviour {
public:
    /// The current bathroom's list (empty once its scene is gone).
    static ph::Handle<CharacterSoap> _instance;

    /// Every foam spot, in the order the spots were registered.
    std::vector<ph::Handle<ph::SpriteRenderer>> mySoap;

    void awake() override;

    /// True while a spot of the list is shown (spots that are gone do not count).
    [[nodiscard]] bool anySpotShown() const;
};

}  // namespace game
