#pragma once
#include <optional>
#include <string>
#include <type_traits>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace ph {

class Behaviour;
class GameObject;
class Transform;
class Fields;

/// True when the type T overrides one of Behaviour's touch callbacks (onMouseDown, onMouseDrag,
/// onMouseUp); false for every other component type.
template <class T>
constexpr bool overridesTouchCallbacks() {
    if constexpr (requires { &T::onMouseDown; &T::onMouseDrag; &T::onMouseUp; }) {
        using Default = void (Behaviour::*)();
        return !std::is_same_v<decltype(&T::onMouseDown), Default> ||
               !std::is_same_v<decltype(&T::onMouseDrag), Default> ||
               !std::is_same_v<decltype(&T::onMouseUp), Default>;
    } else {
        return false;
    }
}

/// Something attached to a game object. The engine calls its lifecycle hooks;
/// engine components (renderers, colliders, sources) use them to join their service.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const noexcept { return *owner_; }
    [[nodiscard]] Transform& transform() const noexcept;

    /// The enabled flag; turning it off sends onDisable, on sends onEnable (while active).
    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept;

    /// The type name under which the component registry knows this class ("" if unregistered).
    [[nodiscard]] const std::string& typeName() const;
    /// A behaviour whose type answers touches on its object's collider (see overridesTouchCallbacks);
    /// known for components made by the typed factories (GameObject::addComponent<T>, the registry).
    [[nodiscard]] bool hasTouchCallbacks() const noexcept { return touchCallbacks_; }

    /// Declares the fields that scene and template files may set (and that clone copies).
    virtual void fields(Fields&) {}
    /// The screen point (pixels from the bottom left) that a scripted '@' tap aims at, if any.
    [[nodiscard]] virtual std::optional<glm::vec2> screenPoint() const { return std::nullopt; }

    // Lifecycle hooks, called by the engine only.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// True once destroy() was called on it or its object.
    [[nodiscard]] bool destroyMarked() const noexcept { return destroyMarked_; }
    /// True once the engine has called awake().
    [[nodiscard]] bool awoken() const noexcept { return awoken_; }

private:
    friend class GameObject;
    friend class World;
    friend class Engine;
    friend class ComponentRegistry;
    /// Records what the concrete type T answers; called where T is known, at creation.
    template <class T>
    void noteType() noexcept { touchCallbacks_ = overridesTouchCallbacks<T>(); }
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableSent_ = false;  // onEnable sent without a matching onDisable
    bool destroyMarked_ = false;
    bool touchCallbacks_ = false;
};

}  // namespace ph
