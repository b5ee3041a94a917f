// Every label a child reads stands out from what is drawn behind it: a contrast of at least 4.5 to 1
// (the usual measure for text, on relative luminance) against the picture or panel under it. The
// background of a label is the nearest widget picture under it in its file: an earlier sibling (of
// the label or of a parent) that is at least the label's size, or else a parent's own picture; its
// colour is the picture's mean opaque colour times its tint, laid over white and over black when
// see-through, the worse of the two counting. A parent's picture counts only when the label's middle
// lies on it (a caption under a button is not on the button). Labels over the 3D scene are left out
// (no fixed colour lies behind them). A shadow copy (a label just before its twin with the same text)
// is not read on its own; the twin reads against the picture behind or against its shadow, whichever
// stands out more.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SourceTree.h"
#include "platform/core/Value.h"
#include "platform/render/SpriteAtlas.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Rgba& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
double contrast(const Rgba& a, const Rgba& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgba over(const Rgba& top, const Rgba& under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

Rgba colourOf(const ph::Value& fields) {
    Rgba c;
    if (auto it = fields.find("color"); it != fields.end() && it->is_array() && it->size() >= 3) {
        c = {(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(),
             it->size() > 3 ? (*it)[3].get<double>() : 1.0};
    }
    return c;
}

const ph::Value* componentFields(const ph::Value& object, const char* type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& c : object["components"])
        if (c.value("type", "") == type && c.contains("fields")) return &c["fields"];
    return nullptr;
}

glm::dvec2 sizeOf(const ph::Value& fields) {
    if (auto it = fields.find("size"); it != fields.end() && it->is_array() && it->size() >= 2)
        return {(*it)[0].get<double>(), (*it)[1].get<double>()};
    return {0, 0};
}

// The mean colour of a sprite's opaque pixels, times the widget's tint.
Rgba pictureColour(const ph::Value& widget) {
    Rgba tint = colourOf(widget);
    const std::string name = widget.value("sprite", "");
    ph::SpriteAtlas* atlas = ph::SpriteAtlas::current();
    if (!atlas || name.empty()) return tint;
    const ph::Image& image = atlas->image(name);
    double r = 0, g = 0, b = 0, n = 0, coverage = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.at(x, y);
            coverage += p.w / 255.0;
            if (p.w < 200) continue;
            r += p.x / 255.0, g += p.y / 255.0, b += p.z / 255.0, n += 1;
        }
    if (n == 0) return tint;
    return {tint.r * r / n, tint.g * g / n, tint.b * b / n, tint.a};
}

struct Reading {
    std::string where;
    std::string text;
    double ratio;
};

class LabelWalk {
public:
    std::vector<Reading> readings;
    int overTheScene = 0;

    void walk(const ph::Value& object, std::vector<const ph::Value*>& parents, const std::string& path) {
        if (const ph::Value* label = componentFields(object, "Label")) read(object, *label, parents, path);
        if (!object.contains("children")) return;
        parents.push_back(&object);
        for (const auto& child : object["children"]) walk(child, parents, path + "/" + child.value("name", "?"));
        parents.pop_back();
    }

private:
    void read(const ph::Value& object, const ph::Value& label, const std::vector<const ph::Value*>& parents,
              const std::string& path) {
        const std::string text = label.value("text", "");
        if (isShadowCopy(object, text, parents)) return;
        const std::optional<ph::Value> behind = background(object, sizeOf(label), parents);
        if (!behind) {
            ++overTheScene;
            return;
        }
        const Rgba back = pictureColour(*behind);
        const Rgba ink = colourOf(label);
        double worst = 1e9;
        for (const Rgba& base : {Rgba{1, 1, 1, 1}, Rgba{0, 0, 0, 1}}) {
            const Rgba b = over(back, base);
            worst = std::min(worst, contrast(over(ink, b), b));
        }
        if (const ph::Value* shadow = shadowOf(object, text, parents))
            worst = std::max(worst, contrast(ink, colourOf(*shadow)));
        readings.push_back({path, text, worst});
    }

    static bool isShadowCopy(const ph::Value& object, const std::string& text,
                             const std::vector<const ph::Value*>& parents) {
        if (parents.empty() || !parents.back()->contains("children")) return false;
        const auto& siblings = (*parents.back())["children"];
        for (size_t i = 0; i + 1 < siblings.size(); ++i)
            if (&siblings[i] == &object) {
                const ph::Value* next = componentFields(siblings[i + 1], "Label");
                return next && next->value("text", "") == text;
            }
        return false;
    }

    // The shadow copy laid just before a label with the same text, if any.
    static const ph::Value* shadowOf(const ph::Value& object, const std::string& text,
                                     const std::vector<const ph::Value*>& parents) {
        if (parents.empty() || !parents.back()->contains("children")) return nullptr;
        const auto& siblings = (*parents.back())["children"];
        for (size_t i = 1; i < siblings.size(); ++i)
            if (&siblings[i] == &object) {
                const ph::Value* before = componentFields(siblings[i - 1], "Label");
                return before && before->value("text", "") == text ? before : nullptr;
            }
        return nullptr;
    }

    static glm::dvec2 positionOf(const ph::Value& object) {
        if (auto it = object.find("position"); it != object.end() && it->is_array() && it->size() >= 2)
            return {(*it)[0].get<double>(), (*it)[1].get<double>()};
        return {0, 0};
    }

    // Scale is left out: the widget files place labels at scale 1 within their cards.
    static std::optional<ph::Value> background(const ph::Value& object, glm::dvec2 size,
                                               const std::vector<const ph::Value*>& parents) {
        const ph::Value* self = &object;
        glm::dvec2 at = positionOf(object);  // the label's middle in the current parent's space
        for (size_t level = parents.size(); level-- > 0;) {
            const ph::Value& parent = *parents[level];
            std::vector<const ph::Value*> earlier;
            for (const auto& sibling : parent["children"]) {
                if (&sibling == self) break;
                earlier.push_back(&sibling);
            }
            // The earlier siblings, nearest first: drawn before, so under.
            for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
                const ph::Value* picture = componentFields(**it, "SpriteWidget");
                if (!picture || (*it)->value("active", true) == false) continue;
                const glm::dvec2 s = sizeOf(*picture), d = glm::abs(at - positionOf(**it));
                // Label boxes are often wider than their words: half the width is enough.
                if (s.x >= 0.5 * size.x && s.y >= size.y && d.x <= s.x / 2 && d.y <= s.y / 2) return *picture;
            }
            if (const ph::Value* own = componentFields(parent, "SpriteWidget")) {
                const glm::dvec2 s = sizeOf(*own);
                if (std::abs(at.x) <= s.x / 2 && std::abs(at.y) <= s.y / 2) return *own;
                return std::nullopt;  // beside its parent's picture: over whatever is around
            }
            at += positionOf(parent);
            self = &parent;
        }
        return std::nullopt;
    }
};

TEST(TextContrastTest, EveryLabelOverAPictureOrPanelHasAContrastOfAtLeast4Point5) {
    test::TestGame::Options o;
    o.realAssets = true;
    test::TestGame g(std::move(o));  // the atlas, for the pictures' colours
    ASSERT_NE(ph::SpriteAtlas::current(), nullptr);
    LabelWalk walk;
    const fs::path assets = fs::path(ph::sourceTreeDir()) / "assets";
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(assets / folder)) {
            std::ifstream in(entry.path());
            const ph::Value file = ph::Value::parse(in, nullptr, false);
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            std::vector<const ph::Value*> parents;
            const std::string name = entry.path().stem().string();
            if (file.contains("objects"))
                for (const auto& root : file["objects"]) walk.walk(root, parents, name + ":" + root.value("name", "?"));
            else
                walk.walk(file, parents, name);
        }
    for (const Reading& r : walk.readings)
        EXPECT_GE(r.ratio, 4.5) << r.where << " \"" << r.text << "\" reads at " << r.ratio << ":1";
    EXPECT_GE(walk.readings.size(), 25u) << "the labels of the panels, cards and buttons are measured";
}

}  // namespace
