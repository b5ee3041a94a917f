/*
 * Keeps a single requester alive across scene loads and launches a review flow whenever a request
 * returns one without an error.
 */
#include "services/Rmanager.h"

#include "platform/core/Engine.h"
#include "platform/services/ReviewService.h"

namespace game {

ph::Handle<Rmanager> Rmanager::instance;

void Rmanager::methods(ph::MethodTable& m) { m.add("RequestReview", &Rmanager::RequestReview); }

void Rmanager::awake() {
    ph::Engine& engine = ph::Engine::get();
    if (instance) {
        engine.world().destroy(gameObject());
        return;
    }
    instance = this;
    engine.keepAcrossLoads(gameObject());
}

void Rmanager::start() {
    RequestReview();
    // Found by the name registered in methods. With the call above, requests fall at 0, 30, 150
    // and 270 seconds, and so on.
    invokeRepeating("RequestReview", 30.0f, 120.0f);
}

void Rmanager::RequestReview() {
    ph::ReviewService* review = ph::service<ph::ReviewService>();
    if (!review) return;
    review->requestReviewFlow([review](const ph::ReviewFlowResult& result) {
        // A failed request is dropped; the next one comes two minutes later.
        if (result.error == 0 && result.info) review->launchReviewFlow(*result.info);
    });
}

}  // namespace game
