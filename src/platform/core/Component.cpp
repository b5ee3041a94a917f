/*
 * Holds the component members that need the full game object, world or registry, which the header
 * only names.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ph {

Transform& Component::transform() const noexcept { return owner_->transform(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Until the owner is adopted, just the flag changes and the world hears nothing.
    if (owner_ && owner_->adopted_) Engine::get().world().onEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const noexcept {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyMarked_;
}

const std::string& Component::typeName() const { return ComponentRegistry::global().nameOf(*this); }

}  // namespace ph
