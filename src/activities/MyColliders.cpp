#include "activities/MyColliders.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/BoxCollider.h"

namespace game {

namespace {
void switchOff(const ph::Handle<ph::BoxCollider>& collider) {
    if (ph::BoxCollider* c = collider.get()) c->setEnabled(false);
}
}  // namespace

void MyColliders::fields(ph::Fields& f) {
    f("tummy", tummy)("leftCheek", leftCheek)("rightCheek", rightCheek)("head", head)("body", body);
}

void MyColliders::start() {
    switchOff(body);
    // In bed the blanket covers the pet: only its head, belly, ears and eyes are there to touch.
    if (ph::Engine::get().scenes().activeSceneName() == "BedRoom") {
        switchOff(tummy);
        switchOff(rightCheek);
        switchOff(leftCheek);
    }
}

}  // namespace game
