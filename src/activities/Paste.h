#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class BoxCollider;
}

namespace game {

/// Marks a soap-foam spot: the spot's own box collider, switched off while the spot shows (so a
/// shown spot is not soaped again) and on again when the shower washes it off. Data only: it
/// answers no touches, so presses go through a spot to the pet.
class Paste : public ph::Behaviour {
public:
    /// The spot's collider; empty for the small foam sprites that only show with a spot.
    ph::Handle<ph::BoxCollider> myCollider;

    void fields(ph::Fields& f) override;
};

}  // namespace game
