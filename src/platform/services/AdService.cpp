#include "platform/services/AdService.h"

#include "platform/core/Engine.h"

namespace ph {

// Finds the ad service of the running engine, or null without an engine.
AdService* AdService::get() { return Engine::exists() ? Engine::get().service<AdService>() : nullptr; }

}  // namespace ph
