/*
 * Turns contacts of a held soaping tool into visible foam. Both collision callbacks feed soap(),
 * which acts only between press and release, and the room-wide isSoapOnBody flag decides whether a
 * newly shown spot also starts the bubbles. Nothing in soap() ends them: that takes a call to
 * stopBubbles() or stopRoomBubbles().
 */
#include "activities/PaintBrush.h"

#include "activities/AnimationHandler.h"
#include "activities/MySoap.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

namespace {
ph::ParticleSystem* particlesOf(ph::GameObject* o) {
    return o ? o->getComponentInChildren<ph::ParticleSystem>(true) : nullptr;
}
}  // namespace

void PaintBrush::fields(ph::Fields& f) { f("bubble", bubble); }

void PaintBrush::soap(const ph::Collision& c) {
    for (const ph::ContactPoint& contact : c.contacts) {
        // A contact may lack its own otherCollider; the collision's collider then stands in, and a
        // contact with neither is skipped.
        ph::Collider* other = contact.otherCollider ? contact.otherCollider : c.collider;
        if (!other || !isMoving) continue;
        ph::GameObject& spot = other->gameObject();
        if (spot.name() != "paste") continue;
        auto* sprite = spot.getComponent<ph::SpriteRenderer>();
        if (!sprite || sprite->enabled()) continue;
        sprite->setEnabled(true);
        other->setEnabled(false);  // a shown spot waits for the shower
        if (spot.childCount() > 0) MySoap::showSprites(spot, true);
        AnimationHandler* room = AnimationHandler::_instance.get();
        if (!room) continue;
        // Read before it is set below, so of three spots soaped on a clean pet only the first
        // plays the bubbles.
        if (!room->isSoapOnBody)
            if (ph::ParticleSystem* bubbles = particlesOf(bubble.get())) bubbles->play();
        room->isSoapOnBody = true;
    }
}

void PaintBrush::stopBubbles() {
    if (ph::ParticleSystem* bubbles = particlesOf(bubble.get())) bubbles->stop();
}

void PaintBrush::stopRoomBubbles() {
    for (PaintBrush* brush : ph::Engine::get().world().findComponents<PaintBrush>(true)) brush->stopBubbles();
}

}  // namespace game
