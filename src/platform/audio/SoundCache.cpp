/*
 * Stores a map of rendered clips in one binary file named by a key, and reads it back through a
 * memory mapping without copying the samples. The layout is a header (magic, key, clip count), a
 * table with one entry a clip, then the samples at aligned offsets. write and read must agree on
 * the order and width of these fields, which are in the machine's own byte order. The clips read
 * share ownership of the mapping, so it outlives the call to read.
 */
#include "platform/audio/SoundCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace ph {
namespace {

constexpr char kMagic[8] = {'P', 'H', 'S', 'N', 'D', '1', '\n', '\0'};
// A mapping starts on a page boundary, so an aligned file offset is also an aligned address, which
// read relies on when it views the bytes as floats.
constexpr uint64_t kAlign = 64;  // each clip's samples start on a cache line

// Passing an earlier result as h continues that hash, as if the pieces were one block; keyOf
// chains three pieces this way.
uint64_t fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// A read-only mapping of a whole file, unmapped when the last clip reading it goes.
struct Mapping {
    // MAP_FAILED, not null, marks "nothing mapped": it is what mmap returns on failure, and the
    // destructor then skips munmap.
    void* base = MAP_FAILED;
    size_t size = 0;
    ~Mapping() {
        if (base != MAP_FAILED) munmap(base, size);
    }
};

// Reads little fields from the front of the mapped file, refusing to run past its end.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    template <class T>
    bool get(T& v) {
        // at_ never passes n_, so the subtraction cannot wrap, as at_ + sizeof(T) could. The bytes
        // are copied because fields that follow a name may lie at any address.
        if (n_ - at_ < sizeof(T)) return false;
        std::memcpy(&v, p_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool text(std::string& s, uint32_t len) {
        if (len > 4096 || n_ - at_ < len) return false;
        s.assign(reinterpret_cast<const char*>(p_ + at_), len);
        at_ += len;
        return true;
    }

private:
    const uint8_t* p_;
    size_t n_, at_ = 0;
};

// The width of T becomes part of the file format, so callers cast to a fixed-width type first.
template <class T>
void put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

}  // namespace

std::string SoundCache::defaultDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/pethouse";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/pethouse";
    return {};
}

uint64_t SoundCache::keyOf(const std::string& soundsText) {
    uint64_t h = fnv1a(soundsText.data(), soundsText.size());
    // The program that renders: another build may render the same recipes differently.
    struct stat st {};
    if (stat("/proc/self/exe", &st) == 0) {
        // Size and modification time stand for the program's build. If stat fails, the key rests
        // on the text and the magic alone.
        const int64_t stamp[3] = {static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                                  static_cast<int64_t>(st.st_mtim.tv_nsec)};
        h = fnv1a(stamp, sizeof stamp, h);
    }
    return fnv1a(kMagic, sizeof kMagic, h);
}

std::string SoundCache::pathFor(uint64_t key) const {
    char name[40];
    // The hash is padded to 16 hex digits. write finds old files by this prefix and ending, so the
    // two must change together.
    std::snprintf(name, sizeof name, "sounds-%016llx.bin", static_cast<unsigned long long>(key));
    return dir_ + "/" + name;
}

bool SoundCache::read(uint64_t key, std::map<std::string, AudioClipPtr>& out) const {
    if (dir_.empty()) return false;
    const int fd = open(pathFor(key).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    auto map = std::make_shared<Mapping>();
    // An empty file cannot be mapped; it leaves base at MAP_FAILED and is refused below.
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        map->size = static_cast<size_t>(st.st_size);
        map->base = mmap(nullptr, map->size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    if (map->base == MAP_FAILED) return false;
    const auto* bytes = static_cast<const uint8_t*>(map->base);
    Reader r(bytes, map->size);
    char magic[8];
    uint64_t fileKey = 0;
    uint32_t count = 0;
    if (!r.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !r.get(fileKey) || fileKey != key ||
        !r.get(count) || count > 100000)
        return false;
    std::map<std::string, AudioClipPtr> clips;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLen = 0, channels = 0, frequency = 0;
        uint64_t frames = 0, offset = 0;
        std::string name;
        if (!r.get(nameLen) || !r.text(name, nameLen) || !r.get(channels) || !r.get(frequency) || !r.get(frames) ||
            !r.get(offset))
            return false;
        const uint64_t samples = frames * channels;
        // The order matters: with at most 2 channels and 2^32 frames, the byte count cannot
        // overflow, and offset is known to be within the file before it is subtracted.
        if ((channels != 1 && channels != 2) || frequency == 0 || frames > (uint64_t(1) << 32) ||
            offset % kAlign != 0 || offset > map->size || samples * sizeof(float) > map->size - offset)
            return false;
        const auto* data = reinterpret_cast<const float*>(bytes + offset);
        clips[name] = AudioClip::fromMapped(name, std::span<const float>(data, samples), static_cast<int>(channels),
                                            static_cast<int>(frequency), map);
    }
    // Copied over only after the whole table has passed, so a bad entry leaves out as it was.
    // Clips of the same name are replaced and others stay.
    for (auto& [name, clip] : clips) out[name] = std::move(clip);
    return true;
}

bool SoundCache::write(uint64_t key, const std::map<std::string, AudioClipPtr>& clips, std::string& error) const {
    namespace fs = std::filesystem;
    if (dir_.empty()) return true;
    std::error_code ec;
    // A failure here is not reported at once; it shows when the temporary file cannot be written.
    fs::create_directories(dir_, ec);
    std::string head(kMagic, sizeof kMagic);
    put(head, key);
    put(head, static_cast<uint32_t>(clips.size()));
    // The table first (its size does not depend on the offsets), then the aligned samples.
    size_t tableSize = head.size();
    // Name length, name, channels, frequency, frames and offset: 28 bytes plus the name. This sum
    // must match the puts below, or the offsets point at the wrong bytes.
    for (auto& [name, _] : clips) tableSize += 4 + name.size() + 4 + 4 + 8 + 8;
    // Rounds up to a multiple of 64: a table of 100 bytes puts the first samples at 128, one of
    // 128 also at 128.
    uint64_t offset = (tableSize + kAlign - 1) / kAlign * kAlign;
    std::vector<uint64_t> offsets;
    for (auto& [name, clip] : clips) {
        put(head, static_cast<uint32_t>(name.size()));
        head += name;
        put(head, static_cast<uint32_t>(clip->channels()));
        put(head, static_cast<uint32_t>(clip->frequency()));
        put(head, static_cast<uint64_t>(clip->samples()));
        put(head, offset);
        offsets.push_back(offset);
        offset += (clip->data().size_bytes() + kAlign - 1) / kAlign * kAlign;
    }
    const std::string final = pathFor(key);
    // The process id keeps two running games from writing the same temporary file. It lies in the
    // same folder, so the rename replaces the final file in one step.
    const std::string temp = final + ".tmp" + std::to_string(getpid());
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(head.data(), static_cast<std::streamsize>(head.size()));
        size_t i = 0;
        for (auto& [_, clip] : clips) {
            // Zero bytes fill the gap from the end of the table or of the last clip up to this
            // clip's offset.
            const std::string pad(static_cast<size_t>(offsets[i++]) - static_cast<size_t>(f.tellp()), '\0');
            f.write(pad.data(), static_cast<std::streamsize>(pad.size()));
            f.write(reinterpret_cast<const char*>(clip->data().data()), static_cast<std::streamsize>(clip->data().size_bytes()));
        }
        if (!f) {
            error = temp + ": cannot be written";
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, final, ec);
    if (ec) {
        error = final + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    // Older renderings are of no more use.
    for (auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string n = entry.path().filename().string();
        // A process that still maps a removed file can go on reading it, since the data lasts as
        // long as the mapping.
        if (n.rfind("sounds-", 0) == 0 && n.ends_with(".bin") && entry.path().string() != final) fs::remove(entry.path(), ec);
    }
    return true;
}

}  // namespace ph
