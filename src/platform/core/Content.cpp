/*
 * Reads the build list and hands out parsed scenes and templates by name. A lookup tries the
 * content held in memory first, then checks the name, and then goes through load(), which parses a
 * file once and keeps it in a cache map. Callers get pointers into these maps. Adding other
 * entries does not move a std::map node, so a pointer lasts until its own entry is replaced or,
 * for files, until clearCache() runs.
 */
#include "platform/core/Content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/GeneratedMark.h"
#include "platform/core/Json.h"

namespace ph {

namespace fs = std::filesystem;

bool Content::init(const std::string& assetsDir, std::string& error) {
    dir_ = assetsDir;
    scenes_.clear();
    boot_.clear();
    const std::string file = (fs::path(dir_) / "build.json").string();
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    Value build = Value::parse(in, nullptr, false);
    if (build.is_discarded() || !build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
        error = file + ": expected {\"scenes\": [NAME...], \"boot\": [TEMPLATE...]}";
        return false;
    }
    for (auto& s : build["scenes"]) {
        if (!s.is_string()) {
            error = file + ": scene names are strings";
            return false;
        }
        scenes_.push_back(s.get<std::string>());
    }
    // "boot" is optional, and entries in it that are not strings are skipped without an error,
    // unlike scene names.
    if (build.contains("boot"))
        for (auto& b : build["boot"])
            if (b.is_string()) boot_.push_back(b.get<std::string>());
    return true;
}

void Content::initEmpty() {
    dir_.clear();
    scenes_.clear();
    boot_.clear();
}

int Content::sceneIndex(const std::string& name) const {
    auto it = std::find(scenes_.begin(), scenes_.end(), name);
    return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

std::vector<std::string> Content::templateNames() const {
    std::vector<std::string> out;
    const fs::path folder = fs::path(dir_) / "templates";
    std::error_code ec;
    if (!dir_.empty() && fs::is_directory(folder, ec))
        for (auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // A template that exists both on disk and in memory is listed once.
    for (auto& [n, _] : memoryTemplates_)
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

std::string Content::sceneFile(const std::string& name) const {
    // A label for error lines, not a path, because this scene comes from memory.
    if (memoryScenes_.count(name)) return "<scene " + name + ">";
    return (fs::path(dir_) / "scenes" / (name + ".json")).string();
}

std::string Content::templateFile(const std::string& name) const {
    if (memoryTemplates_.count(name)) return "<template " + name + ">";
    return (fs::path(dir_) / "templates" / (name + ".json")).string();
}

const Value* Content::load(std::map<std::string, Value>& cache, const std::string& file, const std::string& key,
                           std::string& error) {
    // Successful loads alone reach the cache, so a file that was missing or malformed is tried
    // again on the next request.
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    std::ifstream in(file);
    if (!in) {
        error = file + ": not found";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        Value v = Value::parse(text.str());
        if (!v.is_object()) {
            error = file + ": expected a JSON object";
            return nullptr;
        }
        if (!takeGeneratedMark(v, file, error)) return nullptr;
        return &cache.emplace(key, std::move(v)).first->second;
    } catch (const nlohmann::json::parse_error& e) {
        error = file + ": malformed JSON: " + e.what();
        return nullptr;
    }
}

const Value* Content::scene(const std::string& name, std::string& error) {
    if (auto it = memoryScenes_.find(name); it != memoryScenes_.end()) return &it->second;
    // Only scenes of the build are loadable, as on a device.
    if (sceneIndex(name) < 0) {
        error = "scene \"" + name + "\" is not in the build list";
        return nullptr;
    }
    return load(sceneCache_, sceneFile(name), name, error);
}

const Value* Content::templ(const std::string& name, std::string& error) {
    if (auto it = memoryTemplates_.find(name); it != memoryTemplates_.end()) {
        // Templates given by code get the same check as those read from files.
        if (it->second.is_object()) return &it->second;
        error = "template \"" + name + "\": expected a JSON object";
        return nullptr;
    }
    // The name becomes part of a file path, so names such as "ui/door" or ".." are refused before
    // templateFile() builds one.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        error = "template name \"" + name + "\" is not a plain name";
        return nullptr;
    }
    return load(templateCache_, templateFile(name), name, error);
}

void Content::addScene(const std::string& name, Value scene) {
    memoryScenes_[name] = std::move(scene);
    // A replaced scene keeps its build index; a new one goes to the end of the list.
    if (sceneIndex(name) < 0) scenes_.push_back(name);
}

void Content::addTemplate(const std::string& name, Value templ) { memoryTemplates_[name] = std::move(templ); }

// Pointers that scene() or templ() returned for files dangle after this; content held in memory
// stays.
void Content::clearCache() {
    sceneCache_.clear();
    templateCache_.clear();
}

}  // namespace ph
