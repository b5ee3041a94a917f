/*
 * Initialises the ad service if one is registered, and leaves a routine waiting to hide the
 * authored cover.
 */
#include "shell/DataLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdService.h"

namespace game {

void DataLoader::fields(ph::Fields& f) { f("loading", loading); }

void DataLoader::awake() {
    if (ph::AdService* ads = ph::service<ph::AdService>()) ads->initialise();
    startRoutine(HideCover());
}

ph::Routine DataLoader::HideCover() {
    co_await ph::seconds(kCoverSeconds);
    // The handle is resolved after the wait, so a cover that has gone by then is skipped.
    if (ph::GameObject* cover = loading.get()) cover->setActive(false);
}

}  // namespace game
