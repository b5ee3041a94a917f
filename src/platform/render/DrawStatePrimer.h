#pragma once
#include <functional>
#include <vector>

#include "platform/render/DrawState.h"

namespace ph {

class DrawStateLog;

/// Makes software GL build the shader variants of draw states before a room needs them: one tiny
/// draw (or copy) of each state into a pixel of a small target of the same kind, with textures
/// of the same kind, each program drawn as its owner says (DrawStateLog::sampleDraw). With the
/// driver's cache warm each costs well under a millisecond; a variant the cache lacks is compiled
/// then, at start-up, instead of in a room's first frame. The GL state is put back as it was.
/// A state is primed once per context: priming it again does nothing.
class DrawStatePrimer {
public:
    /// With `freshPrograms` each state is drawn with a new copy of its program (see
    /// DrawStateLog::SampleDraw): software GL keys the variants it keeps on disk by the shader as
    /// it stands, and a shader that has compiled variants itself stands differently from a new one.
    explicit DrawStatePrimer(bool freshPrograms = false) : fresh_(freshPrograms) {}
    ~DrawStatePrimer();
    DrawStatePrimer(const DrawStatePrimer&) = delete;
    DrawStatePrimer& operator=(const DrawStatePrimer&) = delete;

    /// Draws each state not primed yet whose program `log` can draw, in order; after each one it
    /// goes on only while `more` (if given) says so. Returns how many it drew.
    int prime(const std::vector<DrawState>& states, const DrawStateLog& log, const std::function<bool()>& more = {});
    /// True when `states` holds one not primed yet that `log` can draw.
    [[nodiscard]] bool anyLeft(const std::vector<DrawState>& states, const DrawStateLog& log) const;
    /// The states drawn so far.
    [[nodiscard]] const std::vector<DrawState>& primed() const noexcept { return primed_; }
    /// Frees the targets and textures (needs the context); also done when destroyed.
    void release();

private:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
    };
    struct KindTexture {
        DrawState::Texture kind;
        unsigned id = 0;
    };
    [[nodiscard]] bool wanted(const DrawState& s, const DrawStateLog& log) const;
    unsigned targetFor(int kind);
    unsigned textureFor(const DrawState::Texture& kind);
    void apply(const DrawState& s);
    void drawOne(const DrawState& s, const DrawStateLog& log);
    bool fresh_ = false;
    std::vector<DrawState> primed_;
    Target targets_[3];  // by DrawState::target (0, the window, is never made)
    std::vector<KindTexture> textures_;
};

}  // namespace ph
