#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace ph {

/// Component types by the names scene and template files use. The engine registers its own
/// components; the game registers its behaviours at start-up.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add(const std::string& name) {
        factories_[name] = []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            static_cast<Component&>(*c).noteType<T>();
            return c;
        };
        names_[std::type_index(typeid(T))] = name;
    }
    /// A new component of that type, or nullptr when the name is unknown.
    [[nodiscard]] std::unique_ptr<Component> create(const std::string& name) const;
    [[nodiscard]] bool has(const std::string& name) const { return factories_.count(name) != 0; }
    /// The registered name of a component's type ("" when not registered).
    [[nodiscard]] const std::string& nameOf(const Component& c) const;
    [[nodiscard]] std::vector<std::string> typeNames() const;

    static ComponentRegistry& global();

private:
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace ph
