#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/OffscreenTarget.h"

namespace ph {

/// The still part of a camera's picture kept between frames. A room's camera and most of its
/// furniture do not move, so the opaque meshes that have not changed for a while are drawn once
/// into a colour and depth buffer of their own; each frame copies that buffer in and draws only
/// what moves on top, the depth test hiding it behind still furniture as before.
///
/// Up to three pictures are kept: the one shown, the one before it (shown again at once when
/// the meshes that joined since move again, as a pet's feet do between steps) and one being
/// built. While the shown picture is still right and only lacks meshes that came to rest (drawn
/// live meanwhile), the new one is built a band a frame and shown when whole. Only when no
/// picture is usable (the view changed, a mesh in every kept picture moved) is one drawn whole
/// in a frame. A mesh that leaves a picture must rest twice as long before it joins again.
/// A new view's first picture comes after kFirstRest frames, drawn whole without smoothing (no
/// dearer than the live frames it ends); the smoothed one is then built in bands and replaces it.
/// The bookkeeping is the same whether or not the pictures are drawn (savings off), so which
/// meshes count as still, and so how the frame looks, does not depend on it.
class StillCache {
public:
    /// What decides how a mesh looks: its model matrix, colour, texture, tiling and shading.
    using Look = std::array<float, 28>;
    /// What decides how the whole view looks: screen size, camera, lights and clear colour.
    using View = std::array<float, 64>;

    /// What this frame has to draw of a picture.
    struct Work {
        bool whole = false;  ///< a picture drawn whole into buildFramebuffer() this frame
        /// For a picture drawn whole: drawn plainly, without smoothing (a view's first, which
        /// costs a frame's drawing and ends the frames drawn whole live; a smoothed one follows).
        bool rough = false;
        /// Else the band (0 to kBands - 1) of the picture being built, kBands when it is whole and
        /// its kept layer is to be put together, or -1.
        int band = -1;
        /// For a picture drawn whole: the kept picture (its slot) that broke this frame, which
        /// the new one differs from only where meshes left or joined; else -1.
        int from = -1;
    };

    /// Starts a frame's bookkeeping; a different view than last frame drops every picture.
    void beginFrame(glm::ivec2 size, const View& view, uint64_t frame);
    /// Notes an opaque mesh that this frame draws, with how it looks now.
    void note(const void* mesh, const Look& look);
    /// Ends the bookkeeping: drops the pictures that hold a mesh that changed or went (showing
    /// the one before when it is still right), forgets meshes not seen this frame, and says what
    /// to draw of a new picture this frame.
    [[nodiscard]] Work settle();

    /// True when a picture is shown.
    [[nodiscard]] bool valid() const noexcept { return shown_ >= 0; }
    /// True for a mesh in the shown picture (drawn smoothed with it; not drawn live).
    [[nodiscard]] bool inPicture(const void* mesh) const { return holds(shown_, mesh); }
    /// True for a mesh in the picture being built (the one buildFramebuffer() holds).
    [[nodiscard]] bool inBuild(const void* mesh) const { return holds(building_, mesh); }
    /// True when the shown picture is a rough one (drawn without smoothing).
    [[nodiscard]] bool shownRough() const noexcept { return shown_ >= 0 && pictures_[static_cast<size_t>(shown_)].rough; }
    /// True for a mesh unchanged for kRestFrames in a view unchanged as long (rest counts alone,
    /// for what is not kept in a picture of meshes).
    [[nodiscard]] bool restedLongEnough(const void* mesh) const;

    /// The slot (0 to kSlots - 1) of the shown picture, or -1.
    [[nodiscard]] int shownSlot() const noexcept { return shown_; }
    /// The slot of the picture being built, or -1.
    [[nodiscard]] int buildSlot() const noexcept { return building_; }
    /// The framebuffer of the picture kept in `slot`.
    [[nodiscard]] unsigned pictureFramebuffer(int slot) const;
    /// Kept pictures at most (shown, the one before, the one being built).
    static constexpr int kSlots = 3;
    /// True while a picture is being built a band a frame.
    [[nodiscard]] bool building() const noexcept { return building_ >= 0; }
    /// Binds the framebuffer of the picture being built (made or resized as needed).
    unsigned buildFramebuffer();
    /// Marks this frame's work as drawn: a whole picture is shown from now on, and so is a
    /// picture built in bands once its kept layer was put together.
    void workDone();
    /// Copies the shown picture's colour and depth into the framebuffer `target`, which it binds.
    void copyTo(unsigned target) const;

    /// True when the shown picture with the interface layer of this signature over it is kept.
    [[nodiscard]] bool overlayKept(uint64_t signature) const noexcept;
    /// Binds a buffer holding the shown picture (with `build`, the one just built), to draw the
    /// interface layer over it.
    void beginOverlay(bool build = false);
    /// Binds the shown picture's kept layer again, to draw more of it (after other drawing).
    void bindOverlay() const;
    /// Keeps that picture with the layer drawn since beginOverlay.
    void endOverlay(uint64_t signature, bool build = false);
    /// True when the shown picture has a kept layer over it, of whatever signature (so one put
    /// together again needs only the boxes of what changed drawn again).
    [[nodiscard]] bool overlayPresent() const noexcept;
    /// Binds the shown picture's kept layer with the picture's colour copied back inside the
    /// pixel box (x0, y0, x1, y1), to draw the layer again there.
    void beginOverlayBox(glm::ivec4 box);
    /// What the shown (or built) picture's kept layer holds, for whoever puts it together: one entry a kept
    /// draw (its signature and screen box).
    [[nodiscard]] std::vector<std::pair<uint64_t, glm::vec4>>& overlayParts(bool build = false);
    /// Copies the colour of the shown picture (without its interface layer) inside the pixel box
    /// (x0, y0, x1, y1) into `target`, which it binds.
    void copyRectTo(unsigned target, glm::ivec4 box) const;
    /// Copies the shown picture with its interface layer into `target`, which it binds.
    void copyOverlayTo(unsigned target) const;
    /// Copies the shown picture with its interface layer (colour and depth) inside the pixel
    /// boxes (x0, y0, x1, y1) into `target`, which it binds.
    void copyOverlayRectsTo(unsigned target, const std::vector<glm::ivec4>& boxes) const;
    /// Which kept layer copyOverlayTo copies: another whenever another picture is shown or its
    /// layer is put together again (0 while none is shown).
    [[nodiscard]] uint64_t overlayStamp() const noexcept;

    /// Frames a mesh must stay unchanged before it goes into a picture (the first time).
    static constexpr int kRestFrames = 10;
    /// Frames a new view and its meshes rest before its rough first picture.
    static constexpr int kFirstRest = 2;
    /// The longest rest asked of a mesh that keeps leaving pictures.
    static constexpr int kLongestRest = 16 * kRestFrames;
    /// Bands a picture is built in while the shown one is still right.
    static constexpr int kBands = 16;

private:
    struct Track {
        Look look{};
        int restFrames = 0;
        int restNeeded = kRestFrames;  // doubled each time the mesh leaves a picture
        uint64_t seen = ~0ull;  // the last frame it was noted in (none yet)
        uint8_t slots = 0;  // bit s: in picture s
    };
    struct Picture {
        OffscreenTarget target;
        OffscreenTarget overlay{false};  // the interface layer's colour over the target's own depth
        int members = 0;
        bool valid = false;
        bool rough = false;  // drawn without smoothing
        bool overlayValid = false;
        uint64_t overlaySignature = 0;
        std::vector<std::pair<uint64_t, glm::vec4>> overlayParts;
        uint64_t overlayStamp = 0;
    };
    [[nodiscard]] bool holds(int slot, const void* mesh) const;
    void dropAll();
    void startBuild(int keep = -1, bool rough = false);
    [[nodiscard]] bool roughMember(const Track& t) const;
    [[nodiscard]] bool wantsMore() const;

    std::unordered_map<const void*, Track> tracks_;
    View view_{};
    int viewRestFrames_ = 0;
    glm::ivec2 size_{0, 0};
    uint64_t frame_ = 0, lastFrame_ = ~0ull;  // this frame, and the one followed before it
    std::array<Picture, kSlots> pictures_;
    int shown_ = -1, previous_ = -1, building_ = -1;
    int bandsDone_ = 0;
    bool firstOfView_ = true;  // no picture yet since the view changed
    uint64_t stamps_ = 0;      // kept layers put together so far
    Work work_;
};

}  // namespace ph
