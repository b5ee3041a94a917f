/*
 * Switches scenes and adds built object trees to the world. loadScene() only notes a name and
 * loadSceneAsync() queues an operation; applyPending() carries them out, a noted name first. The
 * objects are built before the old scene is unloaded, so a build that reports errors leaves that
 * scene running; activate() does the swap. Templates and clones go through adoptBuilt(), which
 * places the tree and hands it to the world.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Content.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {

void SceneManager::reportErrors(const std::vector<std::string>& errors) {
    for (auto& e : errors) Engine::get().log().error(e, {{"kind", "content"}});
}

void SceneManager::loadScene(const std::string& name) {
    if (content_.sceneIndex(name) < 0) {
        Engine::get().log().error("scene \"" + name + "\" is not in the build list", {{"kind", "scene"}});
        return;
    }
    // One slot, not a queue: a second request before the next applyPending() replaces the first,
    // while a refused name leaves the earlier request in place.
    pendingName_ = name;
}

void SceneManager::loadScene(int buildIndex) {
    const auto& names = content_.sceneNames();
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= names.size()) {
        Engine::get().log().error("no scene has build index " + std::to_string(buildIndex), {{"kind", "scene"}});
        return;
    }
    pendingName_ = names[static_cast<size_t>(buildIndex)];
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = name;
    if (content_.sceneIndex(name) < 0) {
        Engine::get().log().error("scene \"" + name + "\" is not in the build list", {{"kind", "scene"}});
        return op;  // never completes, as a load of a missing scene would not
    }
    async_.push_back(op);
    return op;
}

int SceneManager::activeSceneIndex() const { return content_.sceneIndex(active_); }

bool SceneManager::activate(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots,
                            const Value& file) {
    Engine& e = Engine::get();
    // The old scene goes first. The new name, file and count are then set before onSceneLoading()
    // and adoptAll(), so code called from those two already reads the new scene from this manager.
    e.world().unloadScene();
    active_ = name;
    activeFile_ = file;
    ++activations_;
    e.onSceneLoading(file);
    e.log().write({{"event", "scene"}, {"name", name}});
    e.world().adoptAll(std::move(roots));
    return true;
}

bool SceneManager::loadNow(const std::string& name) {
    std::string err;
    const Value* file = content_.scene(name, err);
    if (!file) {
        reportErrors({err});
        return false;
    }
    return loadNow(name, *file);
}

bool SceneManager::loadNow(const std::string& name, const Value& scene) {
    ContentLoader loader(content_);
    auto roots = loader.buildSceneFrom(scene, content_.sceneFile(name));
    if (!loader.errors().empty()) {
        reportErrors(loader.errors());
        return false;
    }
    // The scene asked for now wins over loads queued before it (a test that loads its scene
    // right after start-up must not see the start scene replace it at the next frame).
    pendingName_.clear();
    for (auto& op : async_) op->cancelled_ = true;
    async_.clear();
    // Comes after both queues are emptied, so a load requested by code that runs during the swap
    // is kept for the next applyPending().
    return activate(name, std::move(roots), scene);
}

void SceneManager::applyPending() {
    if (!pendingName_.empty()) {
        // A load at once wins over background loads still running.
        const std::string name = pendingName_;
        // Cleared before loadNow(), so a scene that fails to load is not tried again every frame.
        // The background loads below are dropped even if it fails.
        pendingName_.clear();
        for (auto& op : async_) op->cancelled_ = true;
        async_.clear();
        loadNow(name);
        return;
    }
    if (async_.empty()) return;
    // Only the front operation advances, so queued loads run one after another: two that succeed
    // take eight calls in all.
    auto op = async_.front();
    // Spread over frames: read the file, build the objects, then activate.
    std::string err;
    // One stage a call: the first four calls run case 0, 1, 2 and default, setting progress to
    // 0.3, 0.6, 0.9 and 1.0. An operation that fails leaves the queue and never reports done.
    switch (op->stage_++) {
        case 0:
            if (!content_.scene(op->name_, err)) {
                reportErrors({err});
                async_.erase(async_.begin());
                return;
            }
            op->progress_ = 0.3f;
            return;
        case 1: {
            ContentLoader loader(content_);
            // The trees wait in the operation, outside the world, until the last stage; if the
            // load is dropped, they are destroyed with the operation.
            op->built_ = loader.buildSceneFrom(*content_.scene(op->name_, err), content_.sceneFile(op->name_));
            if (!loader.errors().empty()) {
                reportErrors(loader.errors());
                async_.erase(async_.begin());
                return;
            }
            op->progress_ = 0.6f;
            return;
        }
        case 2:
            op->progress_ = 0.9f;
            return;
        default: {
            async_.erase(async_.begin());
            const Value file = *content_.scene(op->name_, err);
            op->progress_ = 1.0f;
            op->done_ = true;
            activate(op->name_, std::move(op->built_), file);
            return;
        }
    }
}

GameObject* SceneManager::adoptBuilt(std::unique_ptr<GameObject> root, const std::vector<std::string>& errors,
                                     const Placement& place) {
    if (!root) {
        reportErrors(errors);
        return nullptr;
    }
    // Placed before adopt(), because awake runs there and may read the transform. The tree has no
    // parent yet, so its local values are also its world values.
    if (place.local) {
        root->transform().setLocalPosition(place.position);
        root->transform().setLocalRotation(place.rotation);
    }
    return &Engine::get().world().adopt(std::move(root));
}

GameObject* SceneManager::instantiate(const std::string& templateName) {
    ContentLoader loader(content_);
    auto root = loader.buildTemplate(templateName);
    return adoptBuilt(std::move(root), loader.errors(), {});
}

GameObject* SceneManager::instantiate(const std::string& templateName, const glm::vec3& position,
                                      const glm::quat& rotation) {
    ContentLoader loader(content_);
    auto root = loader.buildTemplate(templateName);
    return adoptBuilt(std::move(root), loader.errors(), {true, position, rotation});
}

GameObject* SceneManager::instantiate(const std::string& templateName, GameObject* parent) {
    GameObject* obj = instantiate(templateName);
    // Parented only after instantiate() returns, so awake has already run with the object at the
    // root.
    if (obj && parent) obj->setParent(parent, false);
    return obj;
}

GameObject* SceneManager::clone(const GameObject& source) {
    // A copy stands where the original stands, in world space.
    return clone(source, source.transform().position(), source.transform().rotation());
}

GameObject* SceneManager::clone(const GameObject& source, const glm::vec3& position, const glm::quat& rotation) {
    ContentLoader loader(content_);
    auto root = loader.cloneTree(source);
    if (root) root->setName(source.name());
    return adoptBuilt(std::move(root), loader.errors(), {true, position, rotation});
}

}  // namespace ph
