#include "platform/core/FileLayer.h"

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
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int rc = ::fsync(fd);
    ::close(fd);
    return rc;
}

FileLayer& FileLayer::posix() {
    static FileLayer layer;
    return layer;
}

}  // namespace ph
