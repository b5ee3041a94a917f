/*
 * Owns the root objects and drives their life: a tree is registered, made active, then sent awake
 * and onEnable; start follows in runPendingStarts, and teardown happens in flushDestroyed or at
 * once through destroyNow. Behaviours sit in one list per hook and in all_, and remember their
 * positions in listIndex_, so leaving a list takes no search. Callbacks may change the tree, so
 * the activation and teardown walks gather handles first and resolve each one just before use.
 * Removal leaves null entries, which compact drops later.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace ph {
namespace {

template <class F>
void preOrder(GameObject& obj, F&& f) {
    f(obj);
    // Indexes afresh each time instead of holding iterators; a parent is visited before its
    // children.
    for (size_t i = 0; i < obj.childCount(); ++i) preOrder(*obj.child(i), f);
}

// Handles to a subtree in pre-order: callbacks may change the tree while we walk it.
std::vector<Handle<GameObject>> subtreeOf(GameObject& obj) {
    std::vector<Handle<GameObject>> objects;
    preOrder(obj, [&](GameObject& o) { objects.emplace_back(&o); });
    return objects;
}

// Handles to the components as they are now: one added by a callback during the walk is not in the
// list, and one removed resolves to null.
std::vector<Handle<Component>> componentsOf(const GameObject& obj) {
    std::vector<Handle<Component>> components;
    components.reserve(obj.components().size());
    for (auto& c : obj.components()) components.emplace_back(c.get());
    return components;
}

}  // namespace

World::~World() { clear(); }

GameObject& World::adopt(std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(root));
    adoptAll(std::move(one));
    return ref;
}

// Works in three passes: register all the trees, compute which objects are active, then send the
// callbacks. The handles let an object destroyed by an earlier awake be skipped.
void World::adoptAll(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<Handle<GameObject>> adopted;
    for (auto& r : roots) {
        adoptTree(*r, nullptr);
        adopted.emplace_back(r.get());
        roots_.push_back(std::move(r));
    }
    // Every new tree is active before the first awake, so that awake finds later roots too.
    std::vector<GameObject*> changed;
    for (const Handle<GameObject>& root : adopted)
        if (GameObject* r = root.get()) refreshActive(*r, true, changed);
    const std::vector<Handle<GameObject>> activated(changed.begin(), changed.end());
    for (const Handle<GameObject>& object : activated)
        if (GameObject* o = object.get(); o && o->activeInHierarchy_) sendActivation(*o);
}

void World::adoptTree(GameObject& obj, GameObject* parent) {
    obj.parent_ = parent;
    obj.adopted_ = true;
    // Starting from false makes refreshActive report each object that turns out active, which is
    // what brings it to sendActivation.
    obj.activeInHierarchy_ = false;
    for (auto& c : obj.components_) {
        c->owner_ = &obj;
        registerComponent(*c);
    }
    for (auto& ch : obj.children_) adoptTree(*ch, &obj);
}

// Adds a behaviour to the lists; other components need no entry. Slots 0 to kHookCount - 1 of
// listIndex_ hold its position in each hook list, and slot kHookCount its position in all_. In a
// list of 5 entries the new one gets index 5.
void World::registerComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        for (int h = 0; h < kHookCount; ++h) {
            b->listIndex_[h] = static_cast<int32_t>(lists_[h].size());
            lists_[h].push_back(b);
        }
        b->listIndex_[kHookCount] = static_cast<int32_t>(all_.size());
        all_.push_back(b);
        pendingStart_.emplace_back(b);
    }
}

GameObject& World::createObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(name);
    GameObject& ref = adopt(std::move(obj));
    // The object has already been adopted as a root, and its callbacks sent, when it moves under
    // the parent.
    if (parent) ref.setParent(parent, false);
    return ref;
}

// Recomputes activity down the tree and appends the objects that changed, parents before children.
// It runs no callbacks, so raw pointers are enough here; callers turn them into handles before
// sending anything.
void World::refreshActive(GameObject& obj, bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && obj.activeSelf_ && !obj.destroyMarked_;
    if (now != obj.activeInHierarchy_) {
        obj.activeInHierarchy_ = now;
        changed.push_back(&obj);
    }
    for (auto& ch : obj.children_) refreshActive(*ch, now, changed);
}

// Sends awake, once in a component's life, and then onEnable to each component of an active
// object. It stops as soon as a callback removes the object or turns it off.
void World::sendActivation(GameObject& obj) {
    const Handle<GameObject> object(&obj);
    for (const Handle<Component>& component : componentsOf(obj)) {
        GameObject* self = object.get();
        if (!self || !self->activeInHierarchy_) return;
        Component* c = component.get();
        // A callback may have removed this component, marked it for destruction or moved it to
        // another object.
        if (!c || c->destroyMarked_ || &c->gameObject() != self) continue;
        if (!c->awoken_) {
            // Set before the call, so that an awake which switches its own object off and on is
            // not awoken twice.
            c->awoken_ = true;
            Engine::get().callGuarded(*c, "awake", [&] { c->awake(); });
        }
        // awake may have removed or disabled the component or switched its object off, and then no
        // onEnable is due.
        c = component.get();
        if (c && c->enabled_ && self->activeInHierarchy_) sendEnabled(*c, true);
    }
}

void World::sendDeactivation(GameObject& obj) {
    // Routines stop before onDisable runs.
    Engine::get().routines().stopOnObject(obj.id());
    for (const Handle<Component>& component : componentsOf(obj))
        if (Component* c = component.get()) sendEnabled(*c, false);
}

// enableSent_ holds the last state sent, so a repeated request does nothing and the two callbacks
// alternate. It is updated before the call, so a nested request sees the new state.
void World::sendEnabled(Component& c, bool enabled) {
    if (c.enableSent_ == enabled) return;
    c.enableSent_ = enabled;
    if (enabled) Engine::get().callGuarded(c, "onEnable", [&] { c.onEnable(); });
    else Engine::get().callGuarded(c, "onDisable", [&] { c.onDisable(); });
}

// Settles the flags of the whole subtree before the first callback, then notifies each changed
// object. The state wanted is stored with the handle: if a callback flips an object again, the
// nested call has dealt with it and the stale entry is skipped.
void World::onActiveChanged(GameObject& obj) {
    // A root counts as having an active parent.
    const bool parentActive = obj.parent_ ? obj.parent_->activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    refreshActive(obj, parentActive, changed);
    std::vector<std::pair<Handle<GameObject>, bool>> todo;
    for (auto* o : changed) todo.emplace_back(o, o->activeInHierarchy_);
    for (auto& [object, active] : todo) {
        GameObject* o = object.get();
        if (!o || o->activeInHierarchy_ != active) continue;  // changed again by a callback
        if (active) sendActivation(*o);
        else sendDeactivation(*o);
    }
}

// Moving between an active and an inactive parent changes activity; a move that changes none sends
// nothing.
void World::onParentChanged(GameObject& obj) { onActiveChanged(obj); }

// A component that is enabled before its awake gets nothing here: sendActivation sends awake first
// and onEnable after it.
void World::onEnabledChanged(Component& c) {
    if (c.enabled_ && c.awoken_ && c.owner_->activeInHierarchy_ && !c.destroyMarked_) sendEnabled(c, true);
    else if (!c.enabled_) sendEnabled(c, false);
}

void World::onComponentAdded(Component& c) {
    registerComponent(c);
    // On an inactive object awake waits until sendActivation runs for it.
    if (!c.owner_->activeInHierarchy_) return;
    c.awoken_ = true;
    const Handle<Component> component(&c);
    Engine::get().callGuarded(c, "awake", [&] { c.awake(); });
    Component* live = component.get();
    if (live && live->enabled_ && live->owner_->activeInHierarchy_) sendEnabled(*live, true);
}

// Hands ownership to the caller and leaves the components registered; the other roots keep their
// order.
std::unique_ptr<GameObject> World::takeRoot(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    PH_ASSERT(it != roots_.end(), "takeRoot of an object that is not a root");
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// Unlike adoptAll, this neither registers components nor sends callbacks, so it suits a tree the
// world has already adopted.
void World::addRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

// Marks the whole subtree, so a later destroy of a child or component in it returns early: they go
// with the parent. refreshActive also treats marked objects as inactive.
void World::markDestroyed(GameObject& obj) {
    preOrder(obj, [](GameObject& o) {
        o.destroyMarked_ = true;
        for (auto& c : o.components_) c->destroyMarked_ = true;
    });
}

// Only marks and queues; the callbacks and the freeing come in flushDestroyed.
void World::destroy(GameObject& obj) {
    if (obj.destroyMarked_) return;
    markDestroyed(obj);
    destroyQueue_.emplace_back(&obj);
}

void World::destroy(GameObject& obj, float delay) {
    if (delay <= 0.0f) return destroy(obj);
    // The due time is on the scaled clock: at time 10 a delay of 2.5 gives 12.5. Until then the
    // object is not marked and works as usual.
    delayed_.push_back({Handle<GameObject>(&obj), Time::time() + delay});
}

void World::destroy(Component& c) {
    if (c.destroyMarked_) return;
    c.destroyMarked_ = true;
    componentDestroyQueue_.emplace_back(&c);
}

void World::keepAcrossLoads(GameObject& obj) {
    // unloadScene looks at roots only, so the flag goes on the root and keeps the whole tree.
    GameObject& r = obj.root();
    r.kept_ = true;
}

// Ends a component's life in order: onDisable if it was enabled, its scheduled calls and routines,
// onDestroy, then its list entries. The caller frees it.
void World::tearDownComponent(Component& c) {
    sendEnabled(c, false);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        Engine::get().scheduler().cancel(*b, nullptr);
        Engine::get().routines().stopOwned(*b, nullptr);
    }
    // A component that never had its awake gets no onDestroy either.
    if (c.awoken_) Engine::get().callGuarded(c, "onDestroy", [&] { c.onDestroy(); });
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        for (int h = 0; h < kHookCount; ++h) dropFromHook(*b, static_cast<Hook>(h));
        if (b->listIndex_[kHookCount] >= 0) {
            // Nulling the entry instead of erasing it keeps the positions stored in the other
            // behaviours right.
            all_[static_cast<size_t>(b->listIndex_[kHookCount])] = nullptr;
            b->listIndex_[kHookCount] = -1;
            ++deadEntries_;
        }
    }
}

void World::tearDown(GameObject& root) {
    // onDisable for the whole subtree first, then onDestroy, as the object goes away.
    const std::vector<Handle<GameObject>> subtree = subtreeOf(root);
    // destroyNow can be reached without destroy, as from unloadScene, so the marks are set here.
    // They also keep a callback from making the subtree active again.
    markDestroyed(root);
    for (const Handle<GameObject>& object : subtree) {
        GameObject* o = object.get();
        if (!o) continue;
        o->activeInHierarchy_ = false;
        Engine::get().routines().stopOnObject(object.id());
        for (const Handle<Component>& component : componentsOf(*o))
            if (Component* c = component.get()) sendEnabled(*c, false);
    }
    for (const Handle<GameObject>& object : subtree) {
        GameObject* o = object.get();
        if (!o) continue;
        for (const Handle<Component>& component : componentsOf(*o))
            if (Component* c = component.get()) tearDownComponent(*c);
    }
}

// Destroys at once, without the queue. The object is resolved again after the callbacks, then
// taken from its parent or the roots; freeing it frees the children it still owns.
void World::destroyNow(GameObject& obj) {
    const Handle<GameObject> object(&obj);
    tearDown(obj);
    GameObject* live = object.get();
    if (!live) return;
    std::unique_ptr<GameObject> owned = live->parent_ ? live->parent_->detach(*live) : takeRoot(*live);
    owned.reset();
}

// Delayed objects that are due join the queue first, so they go in this same call. Each round then
// handles components before objects.
void World::flushDestroyed(double now) {
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= now) {
            if (GameObject* o = delayed_[i].object.get()) destroy(*o);
            // The next entry moves into place i, so i does not advance.
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destruction callbacks may destroy more; keep going until nothing is left, or for at most
    // kDestroyRounds rounds: what is still queued then waits for the next frame.
    for (int round = 0; round < kDestroyRounds && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        std::vector<Handle<Component>> comps;
        // Swapping empties the member queue, so whatever callbacks destroy meanwhile lands there
        // for the next round and this loop's vector stays unchanged.
        comps.swap(componentDestroyQueue_);
        for (const Handle<Component>& component : comps) {
            Component* c = component.get();
            if (!c) continue;
            tearDownComponent(*c);
            // Resolved again because onDestroy may have led to its removal; erasing the owner's
            // pointer frees it.
            if ((c = component.get())) {
                auto& list = c->owner_->components_;
                list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }));
            }
        }
        std::vector<Handle<GameObject>> objs;
        objs.swap(destroyQueue_);
        // A handle is empty when an earlier object in the batch took this one with it.
        for (const Handle<GameObject>& object : objs)
            if (GameObject* o = object.get()) destroyNow(*o);
    }
    if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) reportDestroyCap();
    compact();
}

void World::reportDestroyCap() const {
    // Each round's onDestroy destroyed more: most likely a behaviour that destroys (or makes and
    // destroys) something in its own onDestroy, over and over.
    const std::string text = "destroying went on for " + std::to_string(kDestroyRounds) + " rounds in one frame; " +
                             std::to_string(destroyQueue_.size()) + " objects and " +
                             std::to_string(componentDestroyQueue_.size()) + " components wait for the next frame";
    Engine::get().log().error(text, {{"kind", "destroy"},
                                     {"objects", destroyQueue_.size()},
                                     {"components", componentDestroyQueue_.size()}});
}

void World::dropFromHook(Behaviour& b, Hook h) {
    const int32_t i = b.listIndex_[h];
    // -1 means the behaviour is not in this list, so a second drop does nothing.
    if (i < 0) return;
    lists_[h][static_cast<size_t>(i)] = nullptr;
    b.listIndex_[h] = -1;
    ++deadInHook_[h];
}

// Closes the gaps in place, keeping the order. It waits for at least 64 dead entries that make up
// half the list, so the cost of a pass is spread over many removals: 100 dead of 150 compacts, 100
// dead of 250 does not.
void World::compactList(std::vector<Behaviour*>& list, size_t& dead, int slot) {
    if (dead < 64 || dead * 2 < list.size()) return;
    size_t kept = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        // The entry moves, so its stored position must move with it.
        b->listIndex_[slot] = static_cast<int32_t>(kept);
        list[kept++] = b;
    }
    list.resize(kept);
    dead = 0;
}

// Shifts positions in the lists, so it must not run while one of them is being walked.
void World::compact() {
    for (int h = 0; h < kHookCount; ++h) compactList(lists_[h], deadInHook_[h], h);
    compactList(all_, deadEntries_, kHookCount);
}

// Destroys the roots not marked as kept, at once. They are picked before the first callback, so
// calling keepAcrossLoads from an onDestroy is too late to save one.
void World::unloadScene() {
    std::vector<Handle<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->kept_) doomed.emplace_back(r.get());
    for (const Handle<GameObject>& object : doomed)
        if (GameObject* o = object.get()) destroyNow(*o);
    compact();
}

// Destroys kept roots too. Taking the last root until none is left also covers roots that
// callbacks add; the queues and lists are emptied only afterwards, as teardown still uses them.
void World::clear() {
    while (!roots_.empty()) {
        GameObject& r = *roots_.back();
        destroyNow(r);
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayed_.clear();
    pendingStart_.clear();
    all_.clear();
    for (int h = 0; h < kHookCount; ++h) {
        lists_[h].clear();
        deadInHook_[h] = 0;
    }
    deadEntries_ = 0;
}

// Starts each behaviour at most once and carries the inactive ones over. With A inactive and B
// ready, where B's start creates C, the list becomes A, C, and C gets its turn in the next call.
void World::runPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Handle<Behaviour>> batch;
    batch.swap(pendingStart_);
    std::vector<Handle<Behaviour>> waiting;
    for (const Handle<Behaviour>& behaviour : batch) {
        Behaviour* b = behaviour.get();
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            waiting.push_back(behaviour);  // starts once it is active and enabled
            continue;
        }
        // Set before the call, so a nested run does not start it again.
        b->started_ = true;
        Engine::get().callGuarded(*b, "start", [&] { b->start(); });
    }
    // Behaviours made during these starts were appended to pendingStart_; keep order.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

GameObject* World::find(const std::string& name) const {
    GameObject* hit = nullptr;
    for (auto& r : roots_) {
        preOrder(*r, [&](GameObject& o) {
            // preOrder can't stop early, so the check on hit keeps the first match while the rest
            // of this root's tree is walked.
            if (!hit && o.activeInHierarchy() && o.name() == name) hit = &o;
        });
        if (hit) return hit;
    }
    return nullptr;
}

// Splits at the first slash: "a/b/c" looks for roots named "a" and asks each for "b/c". Roots may
// share a name, so a miss or an inactive hit moves on to the next one.
GameObject* World::findByPath(const std::string& path, bool includeInactive) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (auto& r : roots_) {
        if (r->name() != head) continue;
        GameObject* hit = r->find(rest);
        if (hit && (includeInactive || hit->activeInHierarchy())) return hit;
    }
    return nullptr;
}

// Searches in the same order as find and skips inactive objects too.
GameObject* World::findWithTag(const std::string& tag) const {
    GameObject* hit = nullptr;
    for (auto& r : roots_) {
        preOrder(*r, [&](GameObject& o) {
            if (!hit && o.activeInHierarchy() && o.tag() == tag) hit = &o;
        });
        if (hit) return hit;
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        preOrder(*r, [&](GameObject& o) {
            if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
        });
    return out;
}

// Counts inactive objects, and also those marked for destruction but not yet freed.
size_t World::objectCount() const {
    size_t n = 0;
    for (auto& r : roots_) preOrder(*r, [&](GameObject&) { ++n; });
    return n;
}

}  // namespace ph
