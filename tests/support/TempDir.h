#pragma once
// A fresh folder of a test's own under the system's temporary folder, removed with everything in it
// when the test is over.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace test {

class TempDir {
public:
    /// Makes `/tmp/PREFIX-XXXXXX` (the Xs made unique).
    explicit TempDir(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder (empty when it could not be made).
    [[nodiscard]] const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
};

}  // namespace test
