#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/ValueBox.h"

namespace ph {

class Content;

/// A background scene load: progress goes from 0 to 1 over several frames; isDone turns true in
/// the frame the new scene becomes active (which destroys the old scene and whoever waited on it).
class SceneLoadOperation {
public:
    [[nodiscard]] float progress() const noexcept { return progress_; }
    [[nodiscard]] bool isDone() const noexcept { return done_; }
    [[nodiscard]] const std::string& sceneName() const noexcept { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool cancelled_ = false;
    int stage_ = 0;
    std::vector<std::unique_ptr<GameObject>> built_;
};

/// Loads scenes (by name, by build index, at once or in the background), instantiates templates
/// and clones subtrees. A load replaces the scene at step 1 of the next frame.
class SceneManager {
public:
    explicit SceneManager(Content& content) : content_(content) {}

    /// Replaces the scene before the next frame begins. An unknown name logs an error and does nothing.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Loads in the background; the old scene stays until the new one is ready.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    [[nodiscard]] const std::string& activeSceneName() const noexcept { return active_; }
    [[nodiscard]] int activeSceneIndex() const;
    /// Scenes made active since the start, counting the same scene loaded again.
    [[nodiscard]] uint64_t activations() const noexcept { return activations_; }
    /// The active scene's file (its scene-wide settings).
    [[nodiscard]] const Value& activeSceneFile() const noexcept { return activeFile_; }

    /// Replaces the scene now (tests, the first scene), dropping loads queued before. False with
    /// logged errors on failure (queued loads then stay).
    bool loadNow(const std::string& name);
    /// A scene described in memory, replaced now (tests).
    bool loadNow(const std::string& name, const Value& scene);

    /// Builds a template; awake runs before it returns. nullptr (and an error line) on failure.
    GameObject* instantiate(const std::string& templateName);
    GameObject* instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation);
    GameObject* instantiate(const std::string& templateName, GameObject* parent);
    /// Copies a subtree with its fields (references inside point into the copy); awake before return.
    GameObject* clone(const GameObject& source);
    GameObject* clone(const GameObject& source, const glm::vec3& position, const glm::quat& rotation);

    /// Frame step 1: advances background loads and applies a finished one.
    void applyPending();
    [[nodiscard]] bool loadPending() const noexcept { return !pendingName_.empty() || !async_.empty(); }

private:
    bool activate(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots, const Value& file);
    void reportErrors(const std::vector<std::string>& errors);
    struct Placement {
        bool local = false;  ///< false: keep the template's own placement
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// Places and adopts a built tree (awake runs), or reports why it could not be built.
    GameObject* adoptBuilt(std::unique_ptr<GameObject> root, const std::vector<std::string>& errors,
                           const Placement& place);

    Content& content_;
    std::string active_;
    uint64_t activations_ = 0;
    ValueBox activeFile_;
    std::string pendingName_;
    std::vector<std::shared_ptr<SceneLoadOperation>> async_;
};

}  // namespace ph
