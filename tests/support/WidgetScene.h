#pragma once
// Small builders for widget scenes written in tests.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace test::ui {

/// {"type": TYPE, "fields": FIELDS}
inline ph::Value component(const std::string& type, ph::Value fields = ph::Value::object()) {
    ph::Value c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

/// An object with a name, a local position and components (and children).
inline ph::Value object(const std::string& name, glm::vec2 position, std::vector<ph::Value> components,
                        std::vector<ph::Value> children = {}) {
    ph::Value o = {{"name", name}, {"position", {position.x, position.y, 0.0f}}};
    o["components"] = ph::Value::array();
    for (auto& c : components) o["components"].push_back(std::move(c));
    if (!children.empty()) {
        o["children"] = ph::Value::array();
        for (auto& ch : children) o["children"].push_back(std::move(ch));
    }
    return o;
}

/// {"target": PATH, "method": NAME, "arg": ARG}
inline ph::Value binding(const std::string& target, const std::string& method, ph::Value arg = nullptr) {
    ph::Value b = {{"target", target}, {"method", method}};
    if (!arg.is_null()) b["arg"] = std::move(arg);
    return b;
}

/// A scene of a "UI Root" holding `children`, and other top-level objects after it.
inline ph::Value scene(std::vector<ph::Value> children, std::vector<ph::Value> others = {}) {
    ph::Value root = object("UI Root", {0, 0}, {component("UIRoot")}, std::move(children));
    ph::Value objects = ph::Value::array({root});
    for (auto& o : others) objects.push_back(std::move(o));
    return {{"objects", objects}};
}

/// The usual receiver of bindings: a top-level "Receiver" with a Probe.
inline ph::Value receiver() { return object("Receiver", {0, 0}, {component("Probe")}); }

}  // namespace test::ui
