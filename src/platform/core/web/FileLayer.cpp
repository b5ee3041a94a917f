// The browser's file calls: the same POSIX calls on emscripten's file system. The saves' folder is
// an IndexedDB mount (the page mounts it before the game starts); flushing the folder after a
// rename sends the written files to IndexedDB, so what was saved survives a reload.
#include "platform/core/FileLayer.h"

#include <emscripten.h>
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

int FileLayer::flushFolder(const std::string&) {
    // The copy to IndexedDB finishes between frames; a second save before then queues behind it.
    EM_ASM({
        if (typeof Module.pethouseSyncSaves === "function") Module.pethouseSyncSaves();
    });
    return 0;
}

FileLayer& FileLayer::posix() {
    static FileLayer layer;
    return layer;
}

}  // namespace ph
