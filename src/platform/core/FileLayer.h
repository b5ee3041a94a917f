#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace ph {

/// The file calls the settings store writes through: plain POSIX calls by default. Tests put a
/// layer in its place that fails a chosen call (a write, a flush, a rename, a folder flush) to
/// see the store keep the old or the new values whatever goes wrong. Calls return what the POSIX
/// call returns and leave the reason in errno.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    /// Creates or truncates `path` for writing; a descriptor, or -1.
    virtual int openForWrite(const std::string& path);
    /// Writes up to `size` bytes; the count written (maybe short), or -1.
    virtual ssize_t write(int fd, const void* data, size_t size);
    /// Flushes the file's data to the disk; 0, or -1.
    virtual int flush(int fd);
    /// Closes the descriptor; 0, or -1.
    virtual int close(int fd);
    /// Renames `from` to `to` in one step, replacing `to`; 0, or -1.
    virtual int rename(const std::string& from, const std::string& to);
    /// Flushes the folder itself, which makes a rename in it durable; 0, or -1.
    virtual int flushFolder(const std::string& dir);

    /// The plain POSIX layer.
    static FileLayer& posix();
};

}  // namespace ph
