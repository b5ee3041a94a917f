/*
 * Looks component types up both ways, from name to factory and from a live object to its name.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

namespace ph {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

const std::string& ComponentRegistry::nameOf(const Component& c) const {
    static const std::string none;
    // typeid on a polymorphic reference gives the concrete class, so an unregistered subclass of a
    // registered type has no name.
    auto it = names_.find(std::type_index(typeid(c)));
    return it == names_.end() ? none : it->second;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : factories_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry r;
    return r;
}

}  // namespace ph
