/*
 * Keeps the scene tree's links and ownership in step while objects move, gain components or change
 * their active flag. Each node owns its children and components through unique_ptr and points back
 * to its parent without owning it; a root in the world is handed over by the world instead. Once
 * adopted_ is set, changes are also reported to the engine's world; before that, they only alter
 * the object's own data.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace ph {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so that no component outlives its object's subtree.
    children_.clear();
    components_.clear();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (adopted_) Engine::get().world().onActiveChanged(*this);
}

std::unique_ptr<GameObject> GameObject::detach(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    PH_ASSERT(it != children_.end(), "detach of an object that is not a child");
    // Ownership must leave the slot before the erase, or erasing it would destroy the child.
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // An object counts as its own descendant here, so making it its own parent is refused too.
    if (newParent && newParent->isDescendantOf(*this)) return;  // would make a cycle
    // Read before the move, while the old parent still determines the world placement.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    // Holds the only ownership between leaving the old parent and joining the new one; dropping it
    // would delete this object in the middle of the call.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->detach(*this);
    } else {
        PH_ASSERT(adopted_, "setParent on a root that the world does not own yet");
        self = Engine::get().world().takeRoot(*this);
    }
    // kept() asks the root, so under a new parent that root's flag decides, and an object that
    // becomes a root starts as not kept.
    kept_ = false;
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        Engine::get().world().addRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // World scale 2 under a parent of scale 4 needs local scale 0.5. An axis where the
        // parent's scale is 0 takes the world scale as it is, which avoids dividing by zero.
        const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.setLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    if (adopted_) Engine::get().world().onParentChanged(*this);
}

void GameObject::addChildWhileBuilding(std::unique_ptr<GameObject> child) {
    PH_ASSERT(!adopted_ && !child->adopted_, "addChildWhileBuilding is for trees not yet in the world");
    child->parent_ = this;
    children_.push_back(std::move(child));
}

GameObject* GameObject::find(const std::string& relativePath) const {
    if (relativePath.empty()) return const_cast<GameObject*>(this);
    const size_t slash = relativePath.find('/');
    const std::string head = relativePath.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : relativePath.substr(slash + 1);
    for (auto& c : children_) {
        if (c->name_ != head) continue;
        if (rest.empty()) return c.get();
        // Siblings may share a name: for "A/B", when the first A has no B, the search goes on to
        // the next A.
        if (GameObject* hit = c->find(rest)) return hit;
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::isDescendantOf(const GameObject& other) const noexcept {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

GameObject& GameObject::root() noexcept {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

const GameObject& GameObject::root() const noexcept {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and the list entry are set before the world hears of the component.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (adopted_) Engine::get().world().onComponentAdded(*raw);
    return raw;
}

}  // namespace ph
