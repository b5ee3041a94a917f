#include "platform/core/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Value.h"

namespace ph {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kTempName = "settings.json.tmp";

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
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
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!fs::is_directory(dir_)) {
        if (report_) report_("settings folder " + dir_ + " cannot be created");
        inMemory_ = true;
        return false;
    }
    // A temporary file left by a crash mid-write holds nothing the main file lacks.
    fs::remove(fs::path(dir_) / kTempName, ec);
    const fs::path file = fs::path(dir_) / kFileName;
    if (!fs::exists(file)) return true;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    auto parsed = parse(text.str(), problems);
    if (!parsed) {
        const fs::path aside = fs::path(dir_) / ("settings.json.corrupt-" + timestamp());
        fs::rename(file, aside, ec);
        if (report_) report_("settings file " + file.string() + " cannot be read; kept as " + aside.string() +
                             ", starting from no settings");
        return true;
    }
    for (auto& p : problems)
        if (report_) report_(p);
    values_ = std::move(*parsed);
    if (!problems.empty()) writeFile();  // the dropped values were reported; keep the file clean
    return true;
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

bool Settings::writeFile() {
    const std::string temp = (fs::path(dir_) / kTempName).string();
    const std::string data = serialize(values_);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), filePath().c_str()) == 0;
    if (ok) {
        // The rename is durable once the folder itself is flushed.
        const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    } else if (report_) {
        report_("settings could not be written to " + filePath() + ": " + std::strerror(errno));
    }
    return ok;
}

}  // namespace ph
