#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/ContentReader.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace ph {

class Content;

/// Builds object trees from scene and template files (see docs/content-format.md), fills the
/// authored fields and resolves references once the whole tree exists. The trees it returns are
/// not yet in the world: adopting them starts their lifecycle.
class ContentLoader final : private FieldReadContext {
public:
    explicit ContentLoader(Content& content);
    ~ContentLoader() override;
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    /// The root objects of a scene, or an empty list with errors() set.
    std::vector<std::unique_ptr<GameObject>> buildScene(const std::string& name);
    /// A scene from an in-memory description (tests), named `file` in errors.
    std::vector<std::unique_ptr<GameObject>> buildSceneFrom(const Value& scene, const std::string& file);
    /// An object tree from a template, named like the template; nullptr on error.
    std::unique_ptr<GameObject> buildTemplate(const std::string& name);
    /// A copy of a subtree with its fields; references inside it point into the copy.
    std::unique_ptr<GameObject> cloneTree(const GameObject& source);

    /// Every error found, one line each: file: object path: field: message.
    [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_.lines(); }

    /// Reads a component's fields from a JSON object; unknown names are errors.
    void readFields(Component& c, const Value& fields);
    /// Writes a component's fields into `out`, a JSON object (references through `refs`).
    static void writeFields(Component& c, FieldWriteContext& refs, Value& out);

private:
    struct Scope {
        const std::vector<std::unique_ptr<GameObject>>* roots = nullptr;  // a scene: paths from its roots
        GameObject* root = nullptr;                                       // a template or a clone: from its root
    };
    struct Deferred;

    std::unique_ptr<GameObject> buildObject(const Value& j, const std::string& path, int depth);
    std::unique_ptr<GameObject> buildTemplateTree(const std::string& name, int depth);
    void applyPlacement(GameObject& obj, const ObjectReader& j);
    void applyOverrides(GameObject& obj, const Value& j);
    void buildComponents(GameObject& obj, const Value& list);
    void readComponentFields(GameObject& obj, const Value& byType);
    void resolveDeferred();
    void dropDeferred(ObjectId component, const std::string& field);
    GameObject* resolve(const Value& ref, const Scope& scope) const;

    void error(const std::string& message) override;
    void deferReference(const Value& ref, std::function<void(GameObject&)> set) override;
    [[nodiscard]] ContentReader reader(const Value& v) override;
    /// Where reading is: file, object path, field (while a reference resolves, its field's place).
    [[nodiscard]] ContentPlace place() const;

    Content& content_;
    ContentErrors errors_;
    const ContentPlace* resolvingAt_ = nullptr;
    std::vector<Deferred> deferred_;
    Scope scope_;
    ObjectId reading_;  // the component whose fields are being read
    std::unordered_set<uint64_t> waiting_;  // components with references in deferred_
    std::string file_, objectPath_, field_;
};

}  // namespace ph
