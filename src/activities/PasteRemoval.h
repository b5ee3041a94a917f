#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// A 2D trigger that removes whatever enters it: the entering collider's object is destroyed.
class PasteRemoval : public ph::Behaviour {
public:
    void onTriggerEnter2D(ph::Collider2D& other) override;
};

}  // namespace game
