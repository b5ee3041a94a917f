#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class BoxCollider;
}

namespace game {

/// Switches the pet's body colliders for the room before its first frame. They are not the
/// touch colliders of the pet's head, belly, ears and eyes: those stay on in every room.
class MyColliders : public ph::Behaviour {
public:
    // ---- Authored.
    ph::Handle<ph::BoxCollider> tummy;       ///< the soap tools' patch on the belly
    ph::Handle<ph::BoxCollider> leftCheek;
    ph::Handle<ph::BoxCollider> rightCheek;
    ph::Handle<ph::BoxCollider> head;
    ph::Handle<ph::BoxCollider> body;        ///< lands on the trampoline; off until the first jump

    void fields(ph::Fields& f) override;
    void start() override;
};

}  // namespace game
