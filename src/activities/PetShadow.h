#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

namespace game {

/// A soft round shadow on the floor under the room's pet, so that it stands on the ground rather
/// than floating over it. It follows the pet across the floor and, as the pet leaves the ground
/// (a trampoline jump), shrinks and fades; with no pet in the room it is not drawn.
class PetShadow : public ph::Behaviour {
public:
    /// Height above the floor (units) at which the shadow is half its size and strength.
    float halfAtHeight = 8.0f;

    void fields(ph::Fields& f) override;
    void start() override;
    void update() override;

private:
    glm::vec3 fullScale_{1.0f};
    float fullAlpha_ = 1.0f;
};

}  // namespace game
