#pragma once

namespace ph {

class ComponentRegistry;
class Engine;
struct EngineConfig;

/// Adds the engine's services to a new engine, in frame order (device events first; render, then the input script and pointer state, last).
void addEngineServices(Engine& engine, const EngineConfig& config);
/// Registers the engine's own component types under their content names.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace ph
