#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace ph {

class Clip;
class StateGraph;

/// The named clips (assets/clips/NAME.json) and state machines (assets/machines/NAME.json),
/// parsed once and shared. Clips and machines may also be added in memory (tests, code).
class AnimationAssets {
public:
    /// The assets folder to read from ("" reads no files: only what was added in memory).
    void setFolder(const std::string& assetsDir);

    /// The clip of that name, or nullptr with `error` set (unknown, unreadable or bad).
    [[nodiscard]] std::shared_ptr<const Clip> clip(const std::string& name, std::string& error);
    /// The state machine of that name, or nullptr with `error` set.
    [[nodiscard]] std::shared_ptr<const StateGraph> machine(const std::string& name, std::string& error);

    /// Adds (or replaces) a clip held in memory; it is parsed when first used.
    void addClip(const std::string& name, Value clip);
    void addMachine(const std::string& name, Value machine);
    /// Names of every clip file and in-memory clip, sorted (for a check of all content).
    [[nodiscard]] std::vector<std::string> clipNames() const;
    /// Names of every state machine file and in-memory machine, sorted.
    [[nodiscard]] std::vector<std::string> machineNames() const;
    /// Drops what was parsed so that edits on disk are seen.
    void clearCache();

private:
    [[nodiscard]] std::vector<std::string> names(const std::map<std::string, Value>& memory,
                                                 const std::string& folder) const;
    bool readSource(const std::map<std::string, Value>& memory, const std::string& kind, const std::string& folder,
                    const std::string& name, Value& out, std::string& file, std::string& error) const;

    std::string folder_;
    std::map<std::string, Value> memoryClips_, memoryMachines_;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    std::map<std::string, std::shared_ptr<const StateGraph>> machines_;
};

}  // namespace ph
