#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace ph {

/// A node of the scene tree: name, tag, layer, active flag, transform, components, children.
/// Parents own their children; the engine owns the root objects. Create objects through the
/// engine (createObject, instantiate) so that they get their lifecycle calls.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    /// Physics layer, 0 to 31.
    [[nodiscard]] int layer() const noexcept { return layer_; }
    void setLayer(int l) noexcept { layer_ = l; }

    /// The object's own active flag.
    [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
    /// Active itself and all its parents.
    [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    /// Shows or hides the object and its subtree, sending onEnable / onDisable.
    void setActive(bool on);

    [[nodiscard]] Transform& transform() noexcept { return transform_; }
    [[nodiscard]] const Transform& transform() const noexcept { return transform_; }

    [[nodiscard]] GameObject* parent() const noexcept { return parent_; }
    [[nodiscard]] size_t childCount() const noexcept { return children_.size(); }
    [[nodiscard]] GameObject* child(size_t i) const { return children_.at(i).get(); }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const noexcept { return children_; }
    /// Re-parents (nullptr makes it a root). worldPositionStays keeps the world placement.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    /// Adds a child to a tree that the world does not own yet (content loading).
    void addChildWhileBuilding(std::unique_ptr<GameObject> child);
    /// The descendant at a relative path ("Head/Eye L"), or nullptr.
    [[nodiscard]] GameObject* find(const std::string& relativePath) const;
    /// Names from the root down, joined by '/'.
    [[nodiscard]] std::string path() const;
    /// True when this object is `other` or lies under it.
    [[nodiscard]] bool isDescendantOf(const GameObject& other) const noexcept;
    /// The top of this object's tree.
    [[nodiscard]] GameObject& root() noexcept;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }

    /// Adds a component under the running lifecycle (awake now when active).
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*c).noteType<T>();
        return static_cast<T*>(addComponent(std::move(c)));
    }
    Component* addComponent(std::unique_ptr<Component> c);

    /// First component of type T on this object, or nullptr.
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked_) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked_) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant (pre-order); inactive ones only when asked.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// All T in this subtree (pre-order); inactive ones only when asked.
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    /// First T on this object or one of its parents.
    template <class T>
    [[nodiscard]] T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    /// True once destroy() was called on it or a parent (it goes at the end of the frame).
    [[nodiscard]] bool destroyMarked() const noexcept { return destroyMarked_; }
    /// True when the object lives across scene loads.
    [[nodiscard]] bool kept() const noexcept { return root().kept_; }

    [[nodiscard]] const GameObject& root() const noexcept;

private:
    friend class World;
    friend class Component;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> detach(GameObject& child);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the engine adopts the object
    bool destroyMarked_ = false;
    bool kept_ = false;
    bool adopted_ = false;  // owned by the engine's world, lifecycle running
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ph
