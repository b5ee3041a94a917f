#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/OffscreenTarget.h"
#include "platform/render/ShaderProgram.h"

namespace ph {

class DrawStateLog;

/// Smooth edges for software GL, where multisampling costs more than a frame has: a picture is
/// drawn at twice the width and height, then each 2x2 block is averaged into one pixel (four
/// samples a pixel on an ordered grid). Meant for what is drawn once and kept (the still part of
/// a room), so it costs nothing in the frames that show it. Needs a current context.
class Supersampler {
public:
    /// How many times finer than the frame the picture is drawn, in each direction.
    static constexpr int kScale = 2;

    /// Offers its halving program to the current draw-state log (DrawStateLog) for priming.
    Supersampler();
    ~Supersampler();
    Supersampler(const Supersampler&) = delete;
    Supersampler& operator=(const Supersampler&) = delete;

    /// Binds the fine buffer for a frame of `frameSize` that goes into the framebuffer `target`,
    /// with a viewport over all of it and the scissor over the pixel box (x0, y0, x1, y1) of the
    /// frame that this pass draws (the scissor test is the caller's to switch on for a part of
    /// the frame); the caller clears it and draws as into the frame.
    void begin(unsigned target, glm::ivec2 frameSize, glm::ivec4 box);
    /// Averages the fine picture inside the box into the target (colour over each 2x2 block,
    /// depth from one of them) and binds the target with the frame's viewport; it draws with a
    /// program and depth, blend and cull state of its own, which the caller sets back.
    void end();
    /// Binds the target with the frame's viewport and leaves the averaging for later (end() in a
    /// later frame): software GL averages only once the fine picture is rasterised, so a frame
    /// that averaged at once would wait for that, while a later one finds it done.
    void leave();
    /// True between leave() and the end() that averages what was left.
    [[nodiscard]] bool left() const noexcept { return left_; }
    /// Frees the fine buffer (a frame's colour and depth four times over).
    void release();

private:
    bool makeProgram();
    OffscreenTarget fine_;  // the picture at kScale times the frame's width and height
    unsigned target_ = 0;
    glm::ivec2 frameSize_{0, 0};
    glm::ivec4 box_{0};
    ShaderProgram program_;  // halves the fine picture into the frame
    bool programTried_ = false;
    DrawStateLog* log_ = nullptr;  // the log its program is named in
    bool left_ = false;
    unsigned vao_ = 0;
};

}  // namespace ph
