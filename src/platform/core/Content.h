#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace ph {

/// The game's content on disk: the build list (assets/build.json), scene and template files,
/// parsed once and cached. Tests may add scenes and templates built in code.
class Content {
public:
    /// Reads the build list of an assets folder. False, with the reason, when it is unusable.
    bool init(const std::string& assetsDir, std::string& error);
    /// No files: an empty build (tests that build everything in code).
    void initEmpty();

    [[nodiscard]] const std::string& dir() const noexcept { return dir_; }
    /// Scene names in build order; the index is the build index.
    [[nodiscard]] const std::vector<std::string>& sceneNames() const noexcept { return scenes_; }
    [[nodiscard]] int sceneIndex(const std::string& name) const;
    /// Templates made before the first scene loads and kept across loads.
    [[nodiscard]] const std::vector<std::string>& bootObjects() const noexcept { return boot_; }
    /// Every template file in the templates folder (for the content check).
    [[nodiscard]] std::vector<std::string> templateNames() const;

    /// The parsed scene file, or nullptr with `error` set.
    const Value* scene(const std::string& name, std::string& error);
    const Value* templ(const std::string& name, std::string& error);
    [[nodiscard]] std::string sceneFile(const std::string& name) const;
    [[nodiscard]] std::string templateFile(const std::string& name) const;

    /// Adds (or replaces) a scene held in memory; it joins the build list if new.
    void addScene(const std::string& name, Value scene);
    void addTemplate(const std::string& name, Value templ);
    /// Drops the parsed files so that edits on disk are seen.
    void clearCache();

private:
    const Value* load(std::map<std::string, Value>& cache, const std::string& file, const std::string& key,
                      std::string& error);
    std::string dir_;
    std::vector<std::string> scenes_;
    std::vector<std::string> boot_;
    std::map<std::string, Value> sceneCache_, templateCache_;
    std::map<std::string, Value> memoryScenes_, memoryTemplates_;
};

}  // namespace ph
