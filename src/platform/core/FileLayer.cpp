#include "platform/core/FileLayer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace ph {

int FileLayer::openForWrite(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

ssize_t FileLayer::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

int FileLayer::flush(int fd) { return ::fsync(fd); }

int FileLayer::close(int fd) { return ::close(fd); }

int FileLayer::rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }

int FileLayer::flushFolder(const std::string& dir) {
#ifdef __EMSCRIPTEN__
    // The browser keeps the saves' folder in IndexedDB (the page mounts it before the game starts):
    // the copy there finishes between frames, so what was saved survives a reload; a second save
    // before then queues behind it.
    (void)dir;
    EM_ASM({
        if (typeof Module.pethouseSyncSaves === "function") Module.pethouseSyncSaves();
    });
    return 0;
#else
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int rc = ::fsync(fd);
    ::close(fd);
    return rc;
#endif
}

FileLayer& FileLayer::posix() {
    static FileLayer layer;
    return layer;
}

}  // namespace ph
