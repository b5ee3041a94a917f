/*
 * Looks up clips and state machines by name, parses their JSON and hands out shared pointers to
 * the result. clip and machine work alike: the parsed cache first, then readSource, which prefers
 * an in-memory value to a file, then fromJson, whose result goes into the cache. Only successes
 * are cached, so a name that failed is read again at the next request. Dropping a cache entry
 * leaves the in-memory sources in place, and holders of a shared pointer keep the object they
 * have.
 */
#include "platform/anim/AnimationAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/anim/Clip.h"
#include "platform/anim/StateGraph.h"
#include "platform/core/GeneratedMark.h"
#include "platform/core/Json.h"

namespace ph {
namespace fs = std::filesystem;

namespace {
// Content names become file names: only plain names, never a path out of the folder.
bool isPlainName(const std::string& name) {
    // Two dots in a row are refused even inside a name: "a..b" fails just as "../a" does.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}
}  // namespace

void AnimationAssets::setFolder(const std::string& assetsDir) {
    folder_ = assetsDir;
    // What was parsed from the former folder must go, or a cached name would hide the file of that
    // name in the new one.
    clearCache();
}

bool AnimationAssets::readSource(const std::map<std::string, Value>& memory, const std::string& kind,
                                 const std::string& folder, const std::string& name, Value& out, std::string& file,
                                 std::string& error) const {
    // Memory names are matched before the plain-name check, which matters only for names that
    // become paths. The label in angle brackets serves as the file name in error messages.
    if (auto it = memory.find(name); it != memory.end()) {
        out = it->second;
        file = "<" + kind + " " + name + ">";
        return true;
    }
    if (!isPlainName(name)) {
        error = kind + " name \"" + name + "\" is not a plain name";
        return false;
    }
    if (folder_.empty()) {
        error = "no " + kind + " named \"" + name + "\"";
        return false;
    }
    file = (fs::path(folder_) / folder / (name + ".json")).string();
    std::ifstream in(file);
    if (!in) {
        error = "no " + kind + " named \"" + name + "\" (" + file + " not found)";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is reported through error.
    out = Value::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        error = file + ": malformed JSON";
        return false;
    }
    return takeGeneratedMark(out, file, error);
}

std::shared_ptr<const Clip> AnimationAssets::clip(const std::string& name, std::string& error) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    Value source;
    std::string file;
    if (!readSource(memoryClips_, "clip", "clips", name, source, file, error)) return nullptr;
    std::string why;
    auto parsed = Clip::fromJson(source, name, why);
    if (!parsed) {
        error = file + ": " + why;
        return nullptr;
    }
    return clips_.emplace(name, std::move(parsed)).first->second;
}

std::shared_ptr<const StateGraph> AnimationAssets::machine(const std::string& name, std::string& error) {
    if (auto it = machines_.find(name); it != machines_.end()) return it->second;
    Value source;
    std::string file;
    if (!readSource(memoryMachines_, "state machine", "machines", name, source, file, error)) return nullptr;
    std::string why;
    auto parsed = StateGraph::fromJson(source, *this, why);
    if (!parsed) {
        error = file + ": " + why;
        return nullptr;
    }
    return machines_.emplace(name, std::move(parsed)).first->second;
}

void AnimationAssets::addClip(const std::string& name, Value clip) {
    memoryClips_[name] = std::move(clip);
    // Erasing the parsed entry makes the next clip call parse the new value; otherwise the cache
    // would go on answering with the old one.
    clips_.erase(name);
}

void AnimationAssets::addMachine(const std::string& name, Value machine) {
    memoryMachines_[name] = std::move(machine);
    machines_.erase(name);
}

std::vector<std::string> AnimationAssets::names(const std::map<std::string, Value>& memory,
                                                const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path dir = fs::path(folder_) / folder;
    if (!folder_.empty() && fs::is_directory(dir, ec))
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // A name held both in memory and on disk is listed once, matching clip and machine, which read
    // only the memory one.
    for (auto& [n, _] : memory)
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> AnimationAssets::clipNames() const { return names(memoryClips_, "clips"); }

std::vector<std::string> AnimationAssets::machineNames() const { return names(memoryMachines_, "machines"); }

void AnimationAssets::clearCache() {
    clips_.clear();
    machines_.clear();
}

}  // namespace ph
