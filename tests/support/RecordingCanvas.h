#pragma once
#include <string>
#include <vector>

#include "platform/render/Canvas.h"

namespace test {

/// A canvas that keeps what was queued, for tests of what widgets and the GUI draw. It installs
/// itself as the engine's canvas while it lives (make it after the TestGame).
class RecordingCanvas final : public ph::Canvas {
public:
    struct Sprite {
        ph::CanvasLayer layer;
        ph::SpriteDraw draw;
    };
    struct Text {
        ph::CanvasLayer layer;
        ph::TextDraw draw;
    };

    RecordingCanvas() : previous_(ph::Canvas::get()) { ph::Canvas::set(this); }
    ~RecordingCanvas() override { ph::Canvas::set(previous_); }
    RecordingCanvas(const RecordingCanvas&) = delete;
    RecordingCanvas& operator=(const RecordingCanvas&) = delete;

    void drawSprite(ph::CanvasLayer layer, const ph::SpriteDraw& d) override { sprites.push_back({layer, d}); }
    void drawText(ph::CanvasLayer layer, const ph::TextDraw& d) override { texts.push_back({layer, d}); }
    /// Half the size per character, one line per '\n' (close enough for layout tests).
    glm::vec2 measureText(const std::string& text, float size) override {
        size_t lines = 1, longest = 0, run = 0;
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                run = 0;
            } else {
                longest = std::max(longest, ++run);
            }
        }
        return {0.5f * size * static_cast<float>(longest), size * static_cast<float>(lines)};
    }

    void clear() {
        sprites.clear();
        texts.clear();
    }
    /// The sprite names drawn, in order.
    [[nodiscard]] std::vector<std::string> spriteNames() const {
        std::vector<std::string> out;
        for (auto& s : sprites) out.push_back(s.draw.sprite);
        return out;
    }
    /// The last draw of a sprite name, or nullptr.
    [[nodiscard]] const ph::SpriteDraw* sprite(const std::string& name) const {
        for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
            if (it->draw.sprite == name) return &it->draw;
        return nullptr;
    }
    /// Every draw of a sprite name, in queue order.
    [[nodiscard]] std::vector<ph::SpriteDraw> spritesNamed(const std::string& name) const {
        std::vector<ph::SpriteDraw> out;
        for (auto& s : sprites)
            if (s.draw.sprite == name) out.push_back(s.draw);
        return out;
    }
    /// The texts drawn, in order.
    [[nodiscard]] std::vector<std::string> textStrings() const {
        std::vector<std::string> out;
        for (auto& t : texts) out.push_back(t.draw.text);
        return out;
    }
    /// True when something was queued on a layer other than `layer`.
    [[nodiscard]] bool anyOutside(ph::CanvasLayer layer) const {
        for (auto& s : sprites)
            if (s.layer != layer) return true;
        for (auto& t : texts)
            if (t.layer != layer) return true;
        return false;
    }
    /// True when nothing was queued.
    [[nodiscard]] bool empty() const noexcept { return sprites.empty() && texts.empty(); }
    /// The last draw of a text, or nullptr.
    [[nodiscard]] const ph::TextDraw* text(const std::string& t) const {
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->draw.text == t) return &it->draw;
        return nullptr;
    }

    std::vector<Sprite> sprites;
    std::vector<Text> texts;

private:
    ph::Canvas* previous_;
};

}  // namespace test
