#include "platform/render/Texture.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ph {
namespace {

// For each destination index: the source indices its box covers and their weights (the share of
// the box each source pixel fills), so odd sizes average as evenly as even ones.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Tap> boxTaps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    const double scale = double(from) / double(to);
    for (int d = 0; d < to; ++d) {
        const double lo = d * scale, hi = (d + 1) * scale;
        Tap& t = taps[static_cast<size_t>(d)];
        t.first = static_cast<int>(lo);
        for (int s = t.first; s < from && s < hi; ++s)
            t.weights.push_back(static_cast<float>((std::min<double>(s + 1, hi) - std::max<double>(s, lo)) / scale));
    }
    return taps;
}

int levelCount(int width, int height) {
    int levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++levels;
    }
    return levels;
}

// Uploads one level of storage made beforehand, from an image whose rows go from the top (GL's
// first row is the bottom one).
void uploadLevel(int level, const Image& image) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + stride * static_cast<size_t>(y), stride,
                    flipped.data() + stride * static_cast<size_t>(image.height - 1 - y));
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
}

// Storage for every level at once: given level by level, software GL keeps a buffer for each
// and another for the finished texture.
void allocateLevels(int levels, int width, int height) {
    if (gl::hasTextureStorage()) {
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
        return;
    }
    for (int l = 0; l < levels; ++l) {
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

}  // namespace

Image Texture::halve(const Image& image) {
    Image out;
    out.width = std::max(1, image.width / 2);
    out.height = std::max(1, image.height / 2);
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    const auto xs = boxTaps(image.width, out.width), ys = boxTaps(image.height, out.height);
    std::vector<float> row(static_cast<size_t>(out.width) * 4);
    for (int y = 0; y < out.height; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        const Tap& ty = ys[static_cast<size_t>(y)];
        for (size_t j = 0; j < ty.weights.size(); ++j) {
            const uint8_t* src = image.pixels.data() + static_cast<size_t>(ty.first + static_cast<int>(j)) *
                                                           static_cast<size_t>(image.width) * 4;
            for (int x = 0; x < out.width; ++x) {
                const Tap& tx = xs[static_cast<size_t>(x)];
                for (size_t i = 0; i < tx.weights.size(); ++i) {
                    const float w = ty.weights[j] * tx.weights[i];
                    const uint8_t* p = src + static_cast<size_t>(tx.first + static_cast<int>(i)) * 4;
                    for (int c = 0; c < 4; ++c) row[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)] += w * p[c];
                }
            }
        }
        uint8_t* dst = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4;
        for (size_t k = 0; k < row.size(); ++k) dst[k] = static_cast<uint8_t>(std::clamp(row[k] + 0.5f, 0.0f, 255.0f));
    }
    return out;
}

Texture::~Texture() { release(); }

Texture::Texture(Texture&& o) noexcept
    : id_(std::exchange(o.id_, 0)), width_(std::exchange(o.width_, 0)), height_(std::exchange(o.height_, 0)) {}

Texture& Texture::operator=(Texture&& o) noexcept {
    if (this != &o) {
        release();
        id_ = std::exchange(o.id_, 0);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
    }
    return *this;
}

void Texture::release() noexcept {
    if (id_) glDeleteTextures(1, &id_);
    id_ = 0;
}

void Texture::upload(const Image& image, bool mipmaps) {
    // Storage made with glTexStorage2D cannot change size: a texture uploaded again starts anew.
    release();
    glGenTextures(1, &id_);
    width_ = image.width;
    height_ = image.height;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int levels = mipmaps ? levelCount(image.width, image.height) : 1;
    allocateLevels(levels, image.width, image.height);
    uploadLevel(0, image);
    // The smaller pictures are made here rather than by glGenerateMipmap: software GL makes them
    // by drawing, and compiling the shaders for that was a large part of the start-up.
    Image level;
    for (int l = 1; l < levels; ++l) {
        level = halve(l == 1 ? image : level);
        uploadLevel(l, level);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::allocate(int width, int height) {
    if (!id_) glGenTextures(1, &id_);
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace ph
