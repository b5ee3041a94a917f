#pragma once
#include <nlohmann/json.hpp>

namespace ph {
/// A loosely typed value: content fields, binding arguments, event-log payloads.
using Value = nlohmann::json;
}  // namespace ph
