#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/OffscreenTarget.h"

namespace ph {

/// The still part of a camera's picture kept between frames. A room's camera and most of its
/// furniture do not move, so the opaque meshes that have not changed for a while are drawn once
/// into a colour and depth buffer of their own; each frame copies that buffer in and draws only
/// what moves on top, the depth test hiding it behind still furniture as before. The picture is
/// drawn again when the view changes (window size, camera, lights, ambient, clear colour), when
/// a still mesh changes or goes, and when more meshes have come to rest. Needs a current context.
class StillCache {
public:
    /// What decides how a mesh looks: its model matrix, colour, texture, tiling and shading.
    using Look = std::array<float, 28>;
    /// What decides how the whole view looks: screen size, camera, lights and clear colour.
    using View = std::array<float, 64>;

    /// Starts a frame's bookkeeping; a different view than last frame drops the picture.
    void beginFrame(glm::ivec2 size, const View& view, uint64_t frame);
    /// Notes an opaque mesh that this frame draws, with how it looks now.
    void note(const void* mesh, const Look& look);
    /// Ends the bookkeeping: drops the picture when a mesh in it changed or went, forgets meshes
    /// not seen this frame. True when the picture should be (re)drawn this frame.
    [[nodiscard]] bool settle();

    /// True when a valid picture is kept.
    [[nodiscard]] bool valid() const noexcept { return valid_; }
    /// True for a mesh drawn in the kept picture (it is skipped while the picture is valid).
    [[nodiscard]] bool inPicture(const void* mesh) const;
    /// True for a mesh at rest long enough to go into the next picture.
    [[nodiscard]] bool atRest(const void* mesh) const;

    /// True for a mesh at rest long enough, in a view at rest long enough: what a kept picture
    /// holds (or would hold, when the picture is not kept).
    [[nodiscard]] bool settled(const void* mesh) const;

    /// Binds the picture's framebuffer (made or resized as needed) to draw the still meshes into;
    /// the meshes at rest now make up the picture.
    void beginPicture();
    /// The picture's framebuffer (made by beginPicture).
    [[nodiscard]] unsigned framebuffer() const noexcept { return picture_.framebuffer(); }
    /// Marks the picture as drawn and valid.
    void endPicture();
    /// Copies the picture's colour and depth into the framebuffer `target`, which it binds.
    void copyTo(unsigned target) const;

    /// True when the picture with the interface layer of this signature over it is kept.
    [[nodiscard]] bool overlayKept(uint64_t signature) const noexcept {
        return valid_ && overlayValid_ && overlaySignature_ == signature;
    }
    /// Binds a buffer holding the picture, to draw the interface layer over it.
    void beginOverlay();
    /// Keeps the picture with the layer drawn since beginOverlay.
    void endOverlay(uint64_t signature);
    /// Copies the colour of the picture (without its interface layer) inside the pixel box
    /// (x0, y0, x1, y1) into `target`, which it binds.
    void copyRectTo(unsigned target, glm::ivec4 box) const;
    /// Copies the picture with its interface layer into `target`, which it binds.
    void copyOverlayTo(unsigned target) const;

    /// Frames a mesh must stay unchanged before it goes into the picture.
    static constexpr int kRestFrames = 10;

private:
    struct Track {
        Look look{};
        int restFrames = 0;
        uint64_t seen = 0;
        bool inPicture = false;
    };
    void drop();

    std::unordered_map<const void*, Track> tracks_;
    View view_{};
    int viewRestFrames_ = 0;
    glm::ivec2 size_{0, 0};
    uint64_t frame_ = 0;
    bool valid_ = false;
    int pictureCount_ = 0;
    OffscreenTarget picture_, overlay_;
    uint64_t overlaySignature_ = 0;
    bool overlayValid_ = false;
};

}  // namespace ph
