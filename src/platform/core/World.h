#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace ph {

class Behaviour;

/// Owns the root objects and runs their lifecycle: awake and onEnable on activation (pre-order),
/// onDisable on deactivation, deferred destruction at the end of the frame, and the update list
/// (behaviours in creation order: scene pre-order, then later objects in the order they were made).
class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Takes ownership of a fully built tree and starts its lifecycle (awake before returning).
    GameObject& adopt(std::unique_ptr<GameObject> root);
    /// Takes ownership of several trees at once: every tree exists before the first awake.
    void adoptAll(std::vector<std::unique_ptr<GameObject>> roots);
    /// A new empty object (a root, or under parent).
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);

    /// Marks the object (and its subtree) for destruction at the end of the frame.
    void destroy(GameObject& obj);
    /// Destroys after `delay` seconds of scaled time.
    void destroy(GameObject& obj, float delay);
    void destroy(Component& c);
    /// Keeps a root object (or the root of its tree) through scene loads.
    void keepAcrossLoads(GameObject& obj);
    /// Destroys every object that is not kept, now (scene change).
    void unloadScene();
    /// Destroys everything, now.
    void clear();
    /// Frees what was marked and what is due (frame step 9).
    void flushDestroyed(double now);

    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const noexcept { return roots_; }
    /// First active object with that name, in pre-order.
    [[nodiscard]] GameObject* find(const std::string& name) const;
    /// Object at a path from the top-level objects ("UI Root/Buttons/GymLock").
    [[nodiscard]] GameObject* findByPath(const std::string& path, bool includeInactive = true) const;
    [[nodiscard]] GameObject* findWithTag(const std::string& tag) const;
    [[nodiscard]] std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    /// First component of type T anywhere (active objects only unless asked).
    template <class T>
    [[nodiscard]] T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (auto* t : r->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // --- Used by GameObject, Component and the frame loop.
    void onActiveChanged(GameObject& obj);
    void onEnabledChanged(Component& c);
    void onParentChanged(GameObject& obj);
    void onComponentAdded(Component& c);
    std::unique_ptr<GameObject> takeRoot(GameObject& root);
    void addRoot(std::unique_ptr<GameObject> root);

    /// The per-frame hooks the frame loop walks, each with its own list of behaviours.
    enum Hook { kUpdate = 0, kFixedUpdate = 1, kGui = 2, kHookCount = 3 };
    /// Behaviours in update order for one hook; entries are null once the behaviour is destroyed
    /// or is known not to override that hook (until compacted).
    [[nodiscard]] std::vector<Behaviour*>& hookList(Hook h) noexcept { return lists_[h]; }
    /// Every behaviour, in update order (the update hook's list does not drop any).
    [[nodiscard]] std::vector<Behaviour*>& updateList() noexcept { return all_; }
    /// Drops a behaviour from one hook's list (it does not override that hook).
    void dropFromHook(Behaviour& b, Hook h);
    /// Calls start() on new behaviours that are active and enabled, in update order.
    void runPendingStarts();
    [[nodiscard]] size_t objectCount() const;

private:
    void adoptTree(GameObject& obj, GameObject* parent);
    void registerComponent(Component& c);
    void refreshActive(GameObject& obj, bool parentActive, std::vector<GameObject*>& changed);
    void sendActivation(GameObject& obj);
    void sendDeactivation(GameObject& obj);
    /// Sends onEnable (`enabled`) or onDisable, unless that was the last one the component got.
    static void sendEnabled(Component& c, bool enabled);
    void markDestroyed(GameObject& obj);
    void destroyNow(GameObject& obj);
    void tearDown(GameObject& obj);
    void tearDownComponent(Component& c);
    /// Logs an error: the destroy rounds of one frame ran out with more still queued.
    void reportDestroyCap() const;
    void compact();

    /// Rounds of destroying a frame runs before it leaves the rest for the next one.
    static constexpr int kDestroyRounds = 64;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> all_;
    std::vector<Behaviour*> lists_[kHookCount];
    size_t deadInHook_[kHookCount] = {0, 0, 0};
    std::vector<Handle<Behaviour>> pendingStart_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct Delayed {
        Handle<GameObject> object;
        double due;
    };
    std::vector<Delayed> delayed_;
    size_t deadEntries_ = 0;
    void compactList(std::vector<Behaviour*>& list, size_t& dead, int slot);
};

}  // namespace ph
