#pragma once
// Headers see the JSON value as a declared type only; a file that builds or inspects values
// includes platform/core/Json.h (the full library costs about half a file's parse time).
#include <nlohmann/json_fwd.hpp>

namespace ph {
/// A loosely typed value: content fields, binding arguments, event-log payloads.
using Value = nlohmann::json;
}  // namespace ph
