/*
 * Puts chosen disk errors between the code under test and the real file layer. Writes, flushes,
 * renames and folder flushes each advance a counter of their own and ask strikes() whether this is
 * the call to spoil. A spoiled call sets errno and returns -1, or writes only half; otherwise
 * writes and renames go on to FileLayer, while flushes just report success.
 */
#include "support/FaultyFiles.h"

namespace test {

// The count must equal n_ exactly, so a fault hits one call and later calls of that kind work
// again.
bool FaultyFiles::strikes(Fault kind, int count) {
    if (fault_ != kind || count != n_) return false;
    struck_ = true;
    return true;
}

int FaultyFiles::openForWrite(const std::string& path) {
    if (readOnly) {
        errno = EROFS;
        return -1;
    }
    return FileLayer::openForWrite(path);
}

ssize_t FaultyFiles::write(int fd, const void* data, size_t size) {
    ++writes;
    if (full || fullNext_) {
        fullNext_ = false;
        errno = ENOSPC;
        return -1;
    }
    if (strikes(Fault::Write, writes)) {
        errno = EIO;
        return -1;
    }
    // With ShortThenFull and n_ = 2, a second write of 10 bytes stores 5, the third gets ENOSPC
    // and the fourth works. A single byte cannot be halved and is written whole.
    if ((strikes(Fault::ShortWrite, writes) || strikes(Fault::ShortThenFull, writes)) && size > 1) {
        fullNext_ = fault_ == Fault::ShortThenFull;
        return FileLayer::write(fd, data, size / 2);
    }
    return FileLayer::write(fd, data, size);
}

int FaultyFiles::flush(int fd) {
    if (strikes(Fault::Flush, ++flushes)) {
        errno = EIO;
        return -1;
    }
    (void)fd;
    return 0;  // no power cut in a test: what matters is which step fails, not the disk's wait
}

int FaultyFiles::rename(const std::string& from, const std::string& to) {
    if (strikes(Fault::Rename, ++renames)) {
        errno = EIO;
        return -1;
    }
    return FileLayer::rename(from, to);
}

int FaultyFiles::flushFolder(const std::string& dir) {
    // The rename before it has happened: a failed folder flush only leaves it less durable.
    if (strikes(Fault::FolderFlush, ++folderFlushes)) {
        errno = EIO;
        return -1;
    }
    (void)dir;
    return 0;
}

const char* faultName(FaultyFiles::Fault fault) {
    switch (fault) {
        case FaultyFiles::Fault::None: return "none";
        case FaultyFiles::Fault::Write: return "write";
        case FaultyFiles::Fault::Flush: return "flush";
        case FaultyFiles::Fault::Rename: return "rename";
        case FaultyFiles::Fault::FolderFlush: return "folder flush";
        case FaultyFiles::Fault::ShortWrite: return "short write";
        case FaultyFiles::Fault::ShortThenFull: return "short write, then a full disk";
    }
    return "?";
}

}  // namespace test
