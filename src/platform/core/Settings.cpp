#include "platform/core/Settings.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace ph {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kTempName = "settings.json.tmp";
constexpr const char* kBackupName = "settings.json.bak";
constexpr const char* kBackupTempName = "settings.json.bak.tmp";

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool writeAll(FileLayer& files, int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = files.write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Settings& Settings::get() { return Engine::get().settings(); }

std::optional<Settings::Values> Settings::parse(const std::string& text, std::vector<std::string>& problems) {
    Value j = Value::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Values out;
    for (auto& [key, v] : j.items()) {
        const bool fits = v.is_number_integer() &&
                          ((v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) ||
                           (!v.is_number_unsigned() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                            v.get<int64_t>() <= std::numeric_limits<int32_t>::max()));
        if (!fits) {
            problems.push_back("setting \"" + key + "\" is not a 32-bit integer (" +
                               v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "): dropped");
            continue;
        }
        out[key] = static_cast<int32_t>(v.get<int64_t>());
    }
    return out;
}

std::string Settings::serialize(const Values& values) {
    Value j = Value::object();
    for (auto& [k, v] : values) j[k] = v;
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Settings::open(const std::string& dir, Reporter report) {
    dir_ = dir;
    inMemory_ = false;
    report_ = std::move(report);
    values_.clear();
    onDisk_.clear();
    haveOnDisk_ = keepDamaged_ = unsaved_ = false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!fs::is_directory(dir_)) {
        say("settings folder " + dir_ + " cannot be created");
        inMemory_ = true;
        return false;
    }
    // Temporary files left by a crash mid-write hold nothing the finished files lack.
    fs::remove(fs::path(dir_) / kTempName, ec);
    fs::remove(fs::path(dir_) / kBackupTempName, ec);
    const std::string file = filePath();
    if (!fs::exists(file, ec)) {
        // Only a hand can remove the file once it was written; its backup is the best there is.
        if (fs::exists(backupPath(), ec)) restoreDamaged(file);
        return true;
    }
    std::vector<std::string> problems;
    auto parsed = readValues(file, problems);
    if (!parsed) {
        restoreDamaged(file);
        return true;
    }
    for (auto& p : problems) say(p);
    values_ = std::move(*parsed);
    onDisk_ = values_;
    haveOnDisk_ = true;
    if (!problems.empty()) writeFile();  // the dropped values were reported; keep the file clean
    return true;
}

// The file cannot be read (or is gone): set it aside for inspection and carry on from the backup,
// which holds the values of the write before the last. A file that cannot be set aside is left
// where it is and never written over: the game runs on the backup's values in memory.
void Settings::restoreDamaged(const std::string& file) {
    std::error_code ec;
    std::string line;
    if (fs::exists(file, ec)) {
        // Another damaged file set aside in the same second keeps its name.
        const std::string stem = (fs::path(dir_) / ("settings.json.corrupt-" + timestamp())).string();
        std::string aside = stem;
        for (int n = 2; fs::exists(aside, ec) && n < 100; ++n) aside = stem + "-" + std::to_string(n);
        if (files_->rename(file, aside) == 0) {
            line = "settings file " + file + " cannot be read; kept as " + aside;
        } else {
            keepDamaged_ = true;
            line = "settings file " + file + " cannot be read, and setting it aside failed (" + std::strerror(errno) +
                   "); it stays as it is and nothing is saved over it";
        }
    } else {
        line = "settings file " + file + " is missing";
    }
    std::vector<std::string> ignored;
    auto backup = fs::exists(backupPath(), ec) ? readValues(backupPath(), ignored) : std::nullopt;
    if (!backup) {
        say(line + "; starting from no settings");
        return;
    }
    values_ = std::move(*backup);
    say(line + "; restored the backup " + backupPath() + " (the last change may be lost)");
    if (keepDamaged_) {
        unsaved_ = true;
        return;
    }
    // The restored values become the file again (and the backup keeps them too).
    onDisk_ = values_;
    haveOnDisk_ = true;
    writeFile();
}

std::optional<Settings::Values> Settings::readValues(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return parse(text.str(), problems);
}

void Settings::openInMemory() {
    inMemory_ = true;
    values_.clear();
}

int32_t Settings::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Settings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Settings::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
    if (!inMemory_) writeFile();
    if (onWrite_) onWrite_(key, value);
}

std::string Settings::filePath() const { return (fs::path(dir_) / kFileName).string(); }

std::string Settings::backupPath() const { return (fs::path(dir_) / kBackupName).string(); }

void Settings::say(const std::string& line) const {
    if (report_) report_(line);
}

// The backup first (the values the file holds now), then the file: a failure or a crash at any
// step leaves the file with the old or the new values, and the backup one write behind.
bool Settings::writeFile() {
    if (keepDamaged_) return false;
    std::string reason;
    bool renamed = false;
    bool ok = true;
    if (haveOnDisk_ && !writeAtomically(kBackupName, serialize(onDisk_), renamed)) ok = false;
    if (ok) {
        ok = writeAtomically(kFileName, serialize(values_), renamed);
        // A rename that happened put the new values in place even when the folder flush failed.
        if (renamed) {
            onDisk_ = values_;
            haveOnDisk_ = true;
        }
    }
    if (!ok) reason = std::strerror(errno);
    if (ok && unsaved_) say("settings saved again in " + filePath());
    if (!ok && !unsaved_)
        say("settings cannot be saved in " + dir_ + " (" + reason + "); the game goes on with the values in memory");
    unsaved_ = !ok;
    return ok;
}

bool Settings::writeAtomically(const std::string& name, const std::string& data, bool& renamed) {
    renamed = false;
    const std::string target = (fs::path(dir_) / name).string();
    const std::string temp = target + ".tmp";
    const int fd = files_->openForWrite(temp);
    if (fd < 0) return false;
    bool ok = writeAll(*files_, fd, data) && files_->flush(fd) == 0;
    int reason = errno;
    if (files_->close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        std::error_code ec;
        fs::remove(temp, ec);
        errno = reason;  // the caller reports why the write failed, not what the clean-up did
        return false;
    }
    if (files_->rename(temp, target) != 0) return false;
    renamed = true;
    return files_->flushFolder(dir_) == 0;
}

}  // namespace ph
