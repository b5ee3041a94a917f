#pragma once
#include "platform/core/EngineConfig.h"

namespace app {

/// Loads every scene of the build and every template, printing each error on its own line.
/// Returns 0 when all load, 2 otherwise.
int checkContent(const ph::EngineConfig& config);

}  // namespace app
