#pragma once
#include "platform/render/Image.h"

namespace ph {

/// An OpenGL texture holding a premultiplied-alpha RGBA image. Needs a current context; owns the
/// GL object. Texture coordinate v = 0 is the image's bottom row.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    /// Uploads a premultiplied image (rows from the top), with mipmaps when asked.
    void upload(const Image& image, bool mipmaps);
    /// An empty texture for rendering into (no mipmaps).
    void allocate(int width, int height);
    void bind(int unit) const;
    /// The next smaller mipmap level: half the size (at least 1), each pixel the area average of
    /// the pixels it covers (premultiplied colours average correctly).
    [[nodiscard]] static Image halve(const Image& image);

    [[nodiscard]] unsigned id() const noexcept { return id_; }
    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }

private:
    void release() noexcept;
    unsigned id_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace ph
