#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ph {

/// The stored settings: 32-bit integers under string keys, in DIR/settings.json (one flat JSON
/// object). Every write reaches the disk at once and atomically (temporary file in the same folder,
/// flush, rename, flush the folder), so a crash leaves the old or the new value, never half a file.
class Settings {
public:
    using Values = std::map<std::string, int32_t>;
    /// Receives one line per problem found (a corrupt file, a dropped value, a failed write).
    using Reporter = std::function<void(const std::string&)>;
    /// Receives every write (key, value) for the event log.
    using WriteHook = std::function<void(const std::string&, int32_t)>;

    /// Opens the store in `dir` (created if missing): removes a stale temporary file, reads the
    /// file, sets a corrupt one aside. False only when the folder cannot be created.
    bool open(const std::string& dir, Reporter report = {});
    /// A store that lives in memory only (nothing is written).
    void openInMemory();

    /// The value, or 0 when absent.
    [[nodiscard]] int32_t getInt(const std::string& key) const;
    /// Stores the value and writes the file at once.
    void setInt(const std::string& key, int32_t value);
    [[nodiscard]] bool hasKey(const std::string& key) const;
    [[nodiscard]] const Values& values() const noexcept { return values_; }
    [[nodiscard]] std::string filePath() const;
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
    std::string dir_;
    bool inMemory_ = true;
    Values values_;
    Reporter report_;
    WriteHook onWrite_;
};

}  // namespace ph
