/*
 * Names a light's content fields and keeps the light in the registry's list from onEnable until
 * onDisable.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"

namespace ph {

void Light::fields(Fields& f) { f("type", type)("color", color)("intensity", intensity)("range", range); }

void Light::onEnable() { RenderRegistry::add(RenderRegistry::lights(), this); }
void Light::onDisable() { RenderRegistry::remove(RenderRegistry::lights(), this); }

}  // namespace ph
