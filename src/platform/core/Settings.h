#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FileLayer.h"

namespace ph {

/// The stored settings: 32-bit integers under string keys, in DIR/settings.json (one flat JSON
/// object). Every write reaches the disk at once and atomically (temporary file in the same folder,
/// flush, rename, flush the folder), so a crash leaves the old or the new value, never half a file.
/// Before each write the values the file held until then go to DIR/settings.json.bak by the same
/// recipe: a file that cannot be read is set aside and the backup takes its place, so at most the
/// last change is lost. A folder that cannot be written leaves the values in memory (one line);
/// the next write that succeeds stores them all.
class Settings {
public:
    using Values = std::map<std::string, int32_t>;
    /// Receives one line per problem found (a corrupt file, a dropped value, a failed write).
    using Reporter = std::function<void(const std::string&)>;
    /// Receives every write (key, value) for the event log.
    using WriteHook = std::function<void(const std::string&, int32_t)>;

    /// Opens the store in `dir` (created if missing): removes stale temporary files, reads the
    /// file, sets a corrupt one aside and restores the backup. False only when the folder cannot
    /// be created.
    bool open(const std::string& dir, Reporter report = {});
    /// Tests: the file calls go through `files` (which must outlive the store) from now on.
    void useFiles(FileLayer& files) noexcept { files_ = &files; }
    /// A store that lives in memory only (nothing is written).
    void openInMemory();

    /// The value, or 0 when absent.
    [[nodiscard]] int32_t getInt(const std::string& key) const;
    /// Stores the value and writes the file at once.
    void setInt(const std::string& key, int32_t value);
    [[nodiscard]] bool hasKey(const std::string& key) const;
    [[nodiscard]] const Values& values() const noexcept { return values_; }
    [[nodiscard]] std::string filePath() const;
    /// Where the backup of the previous file lives.
    [[nodiscard]] std::string backupPath() const;
    /// True while the values in memory have not all reached the disk (a write failed).
    [[nodiscard]] bool unsaved() const noexcept { return unsaved_; }
    void setWriteHook(WriteHook hook) { onWrite_ = std::move(hook); }

    /// Parses the file's text: the values kept, and a line for each one dropped. Returns nullopt
    /// when the text is not a JSON object at all.
    static std::optional<Values> parse(const std::string& text, std::vector<std::string>& problems);
    /// The file's text for these values.
    static std::string serialize(const Values& values);

    /// The engine's store.
    static Settings& get();

private:
    bool writeFile();
    bool writeAtomically(const std::string& name, const std::string& data, bool& renamed);
    void restoreDamaged(const std::string& file);
    static std::optional<Values> readValues(const std::string& path, std::vector<std::string>& problems);
    void say(const std::string& line) const;
    std::string dir_;
    bool inMemory_ = true;
    Values values_;
    Values onDisk_;             // what settings.json holds: the next backup
    bool haveOnDisk_ = false;   // settings.json exists and holds onDisk_
    bool keepDamaged_ = false;  // a damaged file could not be set aside: never write over it
    bool unsaved_ = false;
    FileLayer* files_ = &FileLayer::posix();
    Reporter report_;
    WriteHook onWrite_;
};

}  // namespace ph
