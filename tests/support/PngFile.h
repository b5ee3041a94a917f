#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace test {

/// Reads a PNG file into RGBA (rows from the top), or nothing when it cannot be read.
std::optional<ph::Image> readPng(const std::string& path);

}  // namespace test
