#pragma once
#include <cerrno>
#include <string>

#include "platform/core/FileLayer.h"

namespace test {

/// A file layer that fails on purpose: the N-th call of one kind (counted from 1), or every call
/// that would write while the folder is "read-only" or "full". Everything else goes to the disk,
/// but flushes do not wait for it (a test never loses power; the order of the steps is the point).
class FaultyFiles final : public ph::FileLayer {
public:
    enum class Fault {
        None,
        Write,           ///< the N-th write fails (EIO)
        Flush,           ///< the N-th file flush fails (EIO)
        Rename,          ///< the N-th rename fails (EIO)
        FolderFlush,     ///< the N-th folder flush fails (EIO)
        ShortWrite,      ///< the N-th write writes half of what it is given; the write after it succeeds
        ShortThenFull,   ///< the N-th write writes half, then the disk is full (ENOSPC) for one call
    };

    FaultyFiles() = default;
    FaultyFiles(Fault fault, int n) : fault_(fault), n_(n) {}

    /// Every open for writing fails with EROFS while on.
    bool readOnly = false;
    /// Every write fails with ENOSPC while on.
    bool full = false;

    /// Calls of each kind so far.
    int writes = 0, flushes = 0, renames = 0, folderFlushes = 0;
    /// The injected fault has happened.
    [[nodiscard]] bool struck() const noexcept { return struck_; }

    int openForWrite(const std::string& path) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int flush(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int flushFolder(const std::string& dir) override;

private:
    bool strikes(Fault kind, int count);
    Fault fault_ = Fault::None;
    int n_ = 0;
    bool struck_ = false;
    bool fullNext_ = false;
};

/// The name of a fault kind, for test names and traces.
const char* faultName(FaultyFiles::Fault fault);

}  // namespace test
