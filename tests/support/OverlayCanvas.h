#pragma once
#include <string>
#include <vector>

#include "platform/render/Canvas.h"

namespace test {

/// A canvas that records what is queued, installed as the engine's canvas for its lifetime.
class OverlayCanvas : public ph::Canvas {
public:
    struct Item {
        ph::CanvasLayer layer;
        bool isText = false;
        ph::SpriteDraw sprite;
        ph::TextDraw text;
    };

    OverlayCanvas() { ph::Canvas::set(this); }
    ~OverlayCanvas() override { ph::Canvas::set(nullptr); }
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    void drawSprite(ph::CanvasLayer layer, const ph::SpriteDraw& d) override { items.push_back({layer, false, d, {}}); }
    void drawText(ph::CanvasLayer layer, const ph::TextDraw& d) override { items.push_back({layer, true, {}, d}); }
    glm::vec2 measureText(const std::string& text, float size) override {
        return {0.5f * size * static_cast<float>(text.size()), size};
    }

    void clear() { items.clear(); }
    /// The sprites of that name, in queue order.
    [[nodiscard]] std::vector<ph::SpriteDraw> sprites(const std::string& name) const {
        std::vector<ph::SpriteDraw> out;
        for (auto& i : items)
            if (!i.isText && i.sprite.sprite == name) out.push_back(i.sprite);
        return out;
    }
    [[nodiscard]] std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto& i : items)
            if (i.isText) out.push_back(i.text.text);
        return out;
    }
    /// True when something was queued on a layer other than `layer`.
    [[nodiscard]] bool anyOutside(ph::CanvasLayer layer) const {
        for (auto& i : items)
            if (i.layer != layer) return true;
        return false;
    }

    std::vector<Item> items;
};

}  // namespace test
