/*
 * Keeps rasterised pictures as files made of a tag, two 32-bit sizes and the raw pixel bytes. The
 * folder name is a hash over the tag and the stamps of the executable and font files, so a change
 * in any of these leads to another folder and the old pictures are simply not found. A read
 * accepts a file only if its tag, size and length all match. A write goes to a temporary file
 * first and is then renamed into place, after the first one has swept the other folders.
 */
#include "platform/render/SpriteCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/FontLibrary.h"

namespace ph {
namespace {

// Goes into both the folder stamp and each file's header, so changing it when the layout changes
// turns away old files twice over.
constexpr char kMagic[8] = {'P', 'H', 'S', 'P', 'R', '1', '\n', '\0'};

// Passing an earlier result as `h` carries the hash on, which is how several pieces make one
// stamp; their order matters.
uint64_t fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint64_t addFileStamp(const char* path, uint64_t h) {
    struct stat st {};
    // A file that cannot be examined adds its path instead, so the stamp stays the same from run
    // to run and changes once the file appears.
    if (stat(path, &st) != 0) return fnv1a(path, std::strlen(path), h);
    const int64_t stamp[3] = {static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                              static_cast<int64_t>(st.st_mtim.tv_nsec)};
    return fnv1a(stamp, sizeof stamp, h);
}

std::string hex(uint64_t v) {
    // 16 digits and the terminator; 255 gives "00000000000000ff".
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

}  // namespace

SpriteCache::SpriteCache(const std::string& dir) : dir_(dir) {
    // Leaves folder_ empty, which is what enabled() tests.
    if (dir.empty()) return;
    uint64_t stamp = fnv1a(kMagic, sizeof kMagic);
    // Linux's link to the running program; stat follows it to the executable itself.
    stamp = addFileStamp("/proc/self/exe", stamp);
    for (FontFace f : {FontFace::Sans, FontFace::SansBold, FontFace::Emoji}) stamp = addFileStamp(FontLibrary::path(f), stamp);
    folder_ = dir + "/sprites-" + hex(stamp);
}

uint64_t SpriteCache::keyOf(const std::string& recipeText) { return fnv1a(recipeText.data(), recipeText.size()); }

std::string SpriteCache::pathFor(uint64_t key) const { return folder_ + "/" + hex(key) + ".rgba"; }

std::optional<Image> SpriteCache::read(uint64_t key, int width, int height) const {
    // The sizes must be positive before they are cast to size_t for the pixel count below.
    if (!enabled() || width <= 0 || height <= 0) return std::nullopt;
    std::ifstream in(pathFor(key), std::ios::binary);
    if (!in) return std::nullopt;
    char magic[8];
    int32_t size[2] = {0, 0};
    in.read(magic, sizeof magic);
    in.read(reinterpret_cast<char*>(size), sizeof size);
    // A header cut short fails the stream, so `magic` is compared only when it was filled.
    if (!in || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || size[0] != width || size[1] != height)
        return std::nullopt;
    Image img;
    img.width = width;
    img.height = height;
    // Four bytes a pixel: a 64 by 64 picture has 16384, in a file of 16400 with the 16-byte
    // header.
    img.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    in.read(reinterpret_cast<char*>(img.pixels.data()), static_cast<std::streamsize>(img.pixels.size()));
    // Exactly the picture: a short file or one with more after it is not ours.
    if (!in || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return img;
}

void SpriteCache::sweepOlderFolders() {
    namespace fs = std::filesystem;
    if (!enabled() || swept_) return;
    // Set before the scan, so a failed sweep is not tried again; copies of the cache made from now
    // on carry the flag.
    swept_ = true;
    std::error_code ec;
    // Pictures drawn by other builds or with other fonts are of no more use.
    for (auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string n = entry.path().filename().string();
        if (n.rfind("sprites-", 0) == 0 && entry.path() != fs::path(folder_)) fs::remove_all(entry.path(), ec);
    }
}

bool SpriteCache::write(uint64_t key, const Image& image) {
    namespace fs = std::filesystem;
    if (!enabled() || image.empty()) return false;
    sweepOlderFolders();
    std::error_code ec;
    // An error here is not tested: without the folder the stream below cannot open, and write
    // returns false.
    fs::create_directories(folder_, ec);
    const std::string final = pathFor(key);
    // A name no other writer uses, this process's or another's: two threads may write one picture.
    static std::atomic<unsigned> writes{0};
    const std::string temp = final + ".tmp" + std::to_string(getpid()) + "-" +
                             std::to_string(writes.fetch_add(1, std::memory_order_relaxed));
    {
        // The enclosing block closes the file before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const int32_t size[2] = {image.width, image.height};
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(size), sizeof size);
        out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
        if (!out) {
            fs::remove(temp, ec);
            return false;  // the picture is drawn again next time
        }
    }
    // Both names are in one folder, so the rename stays on one file system and replaces an
    // existing picture in one step.
    fs::rename(temp, final, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

}  // namespace ph
