/*
 * Finds the engine's review service, or nullptr while no engine exists.
 */
#include "platform/services/ReviewService.h"

#include "platform/core/Engine.h"

namespace ph {

ReviewService* ReviewService::get() { return Engine::exists() ? Engine::get().service<ReviewService>() : nullptr; }

}  // namespace ph
