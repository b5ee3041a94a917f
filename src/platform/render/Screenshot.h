#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace ph {

/// Pictures of the frame: the last presented frame read back into memory, PNG files.
class Screenshot {
public:
    /// The frame last drawn, as the window shows it (world and canvas), or nothing when no
    /// renderer is drawing (headless runs without --render, tests without rendering).
    [[nodiscard]] static std::optional<Image> capture();
    /// Writes an image as a PNG file. False with `error` when the file cannot be written.
    static bool writePng(const std::string& path, const Image& image, std::string& error);
};

}  // namespace ph
