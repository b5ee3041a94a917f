/*
 * Reads back the last drawn frame through the render service and writes images as PNG with
 * stb_image_write, compiled in here as static functions.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cerrno>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"

namespace ph {

std::optional<Image> Screenshot::capture() {
    RenderService* r = service<RenderService>();
    if (!r || !r->drawing()) return std::nullopt;
    return r->captureFrame();
}

bool Screenshot::writePng(const std::string& path, const Image& image, std::string& error) {
    if (image.empty()) {
        error = path + ": no picture to write";
        return false;
    }
    // Cleared first so that the message below cannot show the reason of an earlier, unrelated
    // failure.
    errno = 0;
    // Four bytes a pixel and no padding between rows: an image 540 wide has a stride of 2160.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = path + ": cannot be written" + (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
        return false;
    }
    return true;
}

}  // namespace ph
