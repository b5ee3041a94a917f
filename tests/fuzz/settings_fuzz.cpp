// The settings file: any text is read as values (dropping what is not a 32-bit integer) or
// refused as a whole, never a crash. What was read, written and read again is the same, with
// nothing dropped; any values (keys are UTF-8 text) survive being written and read back; and
// the store on disk keeps what the file held across a restart.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Settings.h"
#include "platform/core/Json.h"

namespace {

namespace fs = std::filesystem;

void roundTrip(const ph::Settings::Values& values) {
    const std::string written = ph::Settings::serialize(values);
    std::vector<std::string> problems;
    auto back = ph::Settings::parse(written, problems);
    FUZZ_CHECK(back.has_value(), "written settings do not read back: " + written);
    FUZZ_CHECK(problems.empty(), "written settings drop a value: " + problems.front());
    FUZZ_CHECK(*back == values, "settings read back differ: " + written);
    FUZZ_CHECK(ph::Settings::serialize(*back) == written, "the written text is not stable");
}

bool isUtf8(const std::string& s) {
    try {
        (void)ph::Value(s).dump();  // the strict handler throws on a byte that is not UTF-8
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Values built straight from the bytes: records of [key length, key bytes, 4 value bytes].
ph::Settings::Values valuesFromBytes(const uint8_t* data, size_t size) {
    ph::Settings::Values values;
    size_t at = 0;
    while (at < size) {
        const size_t keyLength = data[at++] % 24;
        if (at + keyLength + 4 > size) break;
        std::string key(reinterpret_cast<const char*>(data + at), keyLength);
        at += keyLength;
        int32_t value;
        std::memcpy(&value, data + at, sizeof value);
        at += sizeof value;
        if (isUtf8(key)) values[key] = value;
    }
    return values;
}

const std::string& scratchDir() {
    static const std::string dir = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "pethouse-fuzz-settings-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "no scratch folder");
        return pattern;
    }();
    return dir;
}

// The file on disk: opening keeps what parse keeps (or sets the file aside), and a second start
// finds the same values and nothing to complain about.
void throughTheFile(const std::string& text, const std::optional<ph::Settings::Values>& parsed) {
    const std::string& dir = scratchDir();
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    std::ofstream(fs::path(dir) / "settings.json", std::ios::binary) << text;
    ph::Settings first;
    FUZZ_CHECK(first.open(dir), "the settings folder does not open");
    FUZZ_CHECK(first.values() == (parsed ? *parsed : ph::Settings::Values{}), "open keeps other values than parse");
    std::vector<std::string> problems;
    ph::Settings second;
    FUZZ_CHECK(second.open(dir, [&](const std::string& p) { problems.push_back(p); }), "the folder does not reopen");
    FUZZ_CHECK(problems.empty(), "a clean file complains on restart: " + problems.front());
    FUZZ_CHECK(second.values() == first.values(), "values change across a restart");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    auto parsed = ph::Settings::parse(text, problems);
    if (fuzz::verbose()) {
        if (!parsed) std::fprintf(stderr, "not a settings file\n");
        for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    }
    if (parsed) roundTrip(*parsed);
    else FUZZ_CHECK(problems.empty(), "a refused file also reported values");
    roundTrip(valuesFromBytes(data, size));
    throughTheFile(text, parsed);
    return 0;
}
