#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/render/Canvas.h"
#include "platform/render/QuadList.h"

namespace ph {

class FontLibrary;
class GpuResources;

/// The engine's Canvas: sprite and text draws are turned into textured triangles as they are
/// queued (one list per layer), and flushed above the world in layer order (Widgets, Gui,
/// Overlay) when the frame is presented; within a layer, later draws cover earlier ones.
/// Coordinates are pixels from the bottom left of the drawable. Without a GPU (no rendering) the
/// draws are dropped at once and only measureText works.
class CanvasRenderer final : public Canvas {
public:
    CanvasRenderer(GpuResources* gpu, FontLibrary& fonts) : gpu_(gpu), fonts_(fonts) {}

    void drawSprite(CanvasLayer layer, const SpriteDraw& d) override;
    void drawText(CanvasLayer layer, const TextDraw& d) override;
    [[nodiscard]] glm::vec2 measureText(const std::string& text, float size) override;

    /// Draws the queued layers over the bound framebuffer (size in pixels), then empties them.
    void flush(glm::ivec2 size);
    /// Draws the queued layers from `first` to `last` (inclusive) without emptying them; from
    /// the frame's last cover on (see cover), when it lies in them.
    void drawLayers(glm::ivec2 size, CanvasLayer first, CanvasLayer last);
    /// Draws `list` (in the canvas's pixel units) over the bound framebuffer of `size`.
    void drawList(glm::ivec2 size, const QuadList& list);

    /// One queued draw: its layer, its vertices in the layer's list and its screen box in pixels
    /// (x0, y0, x1, y1, with a pixel of margin for the pixels the rasteriser rounds outwards).
    struct Run {
        CanvasLayer layer;
        uint32_t begin, end;
        glm::vec4 box;
    };
    /// Appends the draws of `layer` queued this frame from vertex `from` on.
    void appendRuns(CanvasLayer layer, uint32_t from, std::vector<Run>& runs) const;
    /// Draws the runs for which `pick(index)` holds, in their order, over the bound framebuffer.
    template <class Pick>
    void drawRuns(glm::ivec2 size, const std::vector<Run>& runs, Pick&& pick) {
        for (size_t start = 0; start < runs.size();) {
            size_t end = start;
            runList_.clear();
            for (; end < runs.size() && runs[end].layer == runs[start].layer; ++end)
                if (pick(end)) runList_.append(layer(runs[end].layer), runs[end].begin, runs[end].end);
            drawList(size, runList_);
            start = end;
        }
    }
    /// The vertex of `layer` where the frame's last cover begins (0 when it has none).
    [[nodiscard]] uint32_t coverStart(CanvasLayer layer, glm::ivec2 size) const;
    /// The topmost layer holding a draw that hides the whole frame of `size` (an opaque sprite
    /// over all of it: a backdrop), or nothing. What lies under the last such draw is not seen.
    [[nodiscard]] std::optional<CanvasLayer> cover(glm::ivec2 size) const;
    /// Leaves out of drawLayers what lies under the frame's last cover (a saving; off by default).
    void setSkipHidden(bool on) noexcept { skipHidden_ = on; }
    /// Empties the queues without drawing.
    void discard();
    void setFrame(uint64_t frame) noexcept { frame_ = frame; }
    /// The triangles queued in a layer this frame.
    [[nodiscard]] const QuadList& layer(CanvasLayer layer) const noexcept { return layers_[static_cast<size_t>(layer)]; }
    /// Where each draw queued in a layer this frame begins, in vertices of its list.
    [[nodiscard]] const std::vector<uint32_t>& drawStarts(CanvasLayer layer) const noexcept {
        return drawStarts_[static_cast<size_t>(layer)];
    }
    /// Draws `widgets` instead of the widget layer in drawLayers this frame (null: the layer).
    void replaceWidgets(const QuadList* widgets) noexcept { widgetsReplaced_ = widgets; }
    /// Draws queued in a layer this frame (sprites and texts).
    [[nodiscard]] int queued(CanvasLayer layer) const noexcept { return counts_[static_cast<size_t>(layer)]; }

private:
    void addSliced(QuadList& list, const ScreenRect& r, glm::vec4 uvRect, glm::vec4 border, glm::ivec2 pixels,
                   const SpriteDraw& d, glm::u8vec4 color);
    void addRadial(QuadList& list, const ScreenRect& r, const SpriteDraw& d, glm::u8vec4 color);
    void addRect(QuadList& list, glm::vec4 pos, glm::vec4 uv, const SpriteDraw& d, glm::u8vec4 color);

    GpuResources* gpu_;
    FontLibrary& fonts_;
    std::array<QuadList, 3> layers_;
    std::array<int, 3> counts_{0, 0, 0};
    struct Cover {
        ScreenRect rect;
        uint32_t firstVertex = 0;
    };
    std::array<std::vector<Cover>, 3> covers_;  // opaque sprites drawn upright, per layer
    glm::mat4 beginDraw(glm::ivec2 size);
    [[nodiscard]] const Cover* lastCover(CanvasLayer layer, glm::ivec2 size) const;
    uint64_t frame_ = 0;
    bool skipHidden_ = false;
    std::array<std::vector<uint32_t>, 3> drawStarts_;
    const QuadList* widgetsReplaced_ = nullptr;
    QuadList runList_;  // the picked runs of one layer, drawn together
};

}  // namespace ph
