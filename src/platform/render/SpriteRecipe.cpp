#include "platform/render/SpriteRecipe.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/constants.hpp>

namespace ph {
namespace {

using Pixel = glm::vec4;  // premultiplied RGBA, 0 to 1

const std::set<std::string> kShapes = {"circle", "ellipse", "rect",    "rounded-rect", "pill", "star",
                                       "ring",   "heart",   "polygon", "triangle",     "drop"};
const std::set<std::string> kEntryKeys = {"size", "pixelsPerUnit", "border", "layers"};
const std::set<std::string> kCommonKeys = {"rect", "inset", "rotation", "opacity", "shadow", "outline"};
const std::set<std::string> kShapeKeys = {"shape",    "fill",  "radius", "points", "inner",
                                          "roundness", "thickness", "sides", "gloss"};
const std::set<std::string> kTextKeys = {"text", "font", "color", "height", "offset"};

// ---- Reading.

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readNumber(const Value& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = std::string("\"") + key + "\" is a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool readInt(const Value& j, const char* key, int& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number_integer()) {
        error = std::string("\"") + key + "\" is a whole number";
        return false;
    }
    out = j[key].get<int>();
    return true;
}

bool readFloats(const Value& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

bool readColorKey(const Value& j, const char* key, Color& out, std::string& error) {
    if (!SpriteRecipe::parseColor(j, out)) {
        error = std::string("\"") + key + "\" is a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])";
        return false;
    }
    return true;
}

bool readPaint(const Value& v, RecipePaint& out, std::string& error) {
    if (!v.is_object()) {
        out.kind = RecipePaint::Kind::Solid;
        return readColorKey(v, "fill", out.from, error);
    }
    struct Pair {
        const char* a;
        const char* b;
        RecipePaint::Kind kind;
    };
    const Pair pairs[] = {{"bottom", "top", RecipePaint::Kind::Vertical},
                          {"left", "right", RecipePaint::Kind::Horizontal},
                          {"inner", "outer", RecipePaint::Kind::Radial}};
    for (const Pair& p : pairs) {
        if (!v.contains(p.a) && !v.contains(p.b)) continue;
        if (!v.contains(p.a) || !v.contains(p.b) || v.size() != 2) {
            error = std::string("a gradient fill is {\"") + p.a + "\": colour, \"" + p.b + "\": colour}";
            return false;
        }
        out.kind = p.kind;
        return readColorKey(v[p.a], p.a, out.from, error) && readColorKey(v[p.b], p.b, out.to, error);
    }
    error = "a fill is a colour or a gradient {\"bottom\",\"top\"} / {\"left\",\"right\"} / {\"inner\",\"outer\"}";
    return false;
}

bool readLayer(const Value& j, RecipeLayer& layer, std::string& error) {
    if (!j.is_object()) {
        error = "a layer is a JSON object";
        return false;
    }
    const bool isText = j.contains("text");
    const bool isShape = j.contains("shape");
    if (isText == isShape) {
        error = "a layer has either \"shape\" or \"text\"";
        return false;
    }
    layer.kind = isText ? RecipeLayer::Kind::Text : RecipeLayer::Kind::Shape;
    for (auto& [key, _] : j.items()) {
        const bool known = kCommonKeys.count(key) || (isText ? kTextKeys.count(key) : kShapeKeys.count(key)) ||
                           kEntryKeys.count(key);
        if (!known) {
            error = "unknown key \"" + key + "\" in a " + (isText ? "text" : "shape") + " layer";
            return false;
        }
    }
    if (j.contains("rect") && !readFloats(j["rect"], &layer.rect.x, 4)) {
        error = "\"rect\" is [x, y, w, h] in fractions of the sprite";
        return false;
    }
    if (!readNumber(j, "inset", layer.inset, error) || !readNumber(j, "rotation", layer.rotation, error) ||
        !readNumber(j, "opacity", layer.opacity, error))
        return false;
    if (j.contains("shadow")) {
        const Value& s = j["shadow"];
        if (!s.is_object() || !s.contains("color")) {
            error = "\"shadow\" is {\"color\": colour, \"offset\": [x, y], \"blur\": pixels}";
            return false;
        }
        if (!readColorKey(s["color"], "shadow color", layer.shadowColor, error)) return false;
        if (s.contains("offset") && !readFloats(s["offset"], &layer.shadowOffset.x, 2)) {
            error = "shadow \"offset\" is [x, y] in pixels";
            return false;
        }
        if (!readNumber(s, "blur", layer.shadowBlur, error)) return false;
    }
    if (j.contains("outline")) {
        const Value& o = j["outline"];
        if (!o.is_object() || !o.contains("color") || !o.contains("width") || !o["width"].is_number()) {
            error = "\"outline\" is {\"color\": colour, \"width\": pixels}";
            return false;
        }
        if (!readColorKey(o["color"], "outline color", layer.outlineColor, error)) return false;
        layer.outlineWidth = o["width"].get<float>();
    }
    if (isShape) {
        if (!j["shape"].is_string() || !kShapes.count(j["shape"].get<std::string>())) {
            std::string names;
            for (auto& s : kShapes) names += (names.empty() ? "" : ", ") + s;
            error = "\"shape\" is one of " + names;
            return false;
        }
        layer.shape = j["shape"].get<std::string>();
        if (j.contains("fill") && !readPaint(j["fill"], layer.fill, error)) return false;
        if (!readNumber(j, "radius", layer.radius, error) || !readInt(j, "points", layer.points, error) ||
            !readNumber(j, "inner", layer.inner, error) || !readNumber(j, "roundness", layer.roundness, error) ||
            !readNumber(j, "thickness", layer.thickness, error) || !readInt(j, "sides", layer.sides, error) ||
            !readNumber(j, "gloss", layer.gloss, error))
            return false;
        if (layer.points < 2 || layer.sides < 3) {
            error = "a star has 2 points or more, a polygon 3 sides or more";
            return false;
        }
    } else {
        if (!j["text"].is_string() || j["text"].get<std::string>().empty()) {
            error = "\"text\" is a non-empty string";
            return false;
        }
        layer.text = j["text"].get<std::string>();
        if (j.contains("font")) {
            const std::string f = j["font"].is_string() ? j["font"].get<std::string>() : "";
            if (f == "sans") layer.font = FontFace::Sans;
            else if (f == "bold") layer.font = FontFace::SansBold;
            else if (f == "emoji") layer.font = FontFace::Emoji;
            else {
                error = "\"font\" is \"sans\", \"bold\" or \"emoji\"";
                return false;
            }
        }
        if (j.contains("color") && !readColorKey(j["color"], "color", layer.color, error)) return false;
        if (!readNumber(j, "height", layer.height, error)) return false;
        if (j.contains("offset") && !readFloats(j["offset"], &layer.offset.x, 2)) {
            error = "\"offset\" is [x, y] in fractions of the layer";
            return false;
        }
    }
    return true;
}

// ---- Distances (pixels, negative inside), shapes centred on the origin.

float sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdRoundedBox(glm::vec2 p, glm::vec2 half, float r) {
    r = std::min(r, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdEllipse(glm::vec2 p, glm::vec2 half) {
    // First-order distance: the implicit function over its gradient's length.
    const float k0 = glm::length(p / half);
    const float k1 = glm::length(p / (half * half));
    if (k1 < 1e-6f) return -std::min(half.x, half.y);
    return k0 * (k0 - 1.0f) / k1;
}

float sdHeart(glm::vec2 p) {
    // A heart 1.207 wide and 1.104 tall, its tip at the origin (two round lobes over a point).
    p.x = std::abs(p.x);
    auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
    if (p.y + p.x > 1.0f) return std::sqrt(dot2(p - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    const float a = dot2(p - glm::vec2(0.0f, 1.0f));
    const float b = dot2(p - 0.5f * std::max(p.x + p.y, 0.0f));
    return std::sqrt(std::min(a, b)) * (p.x - p.y > 0.0f ? 1.0f : -1.0f);
}

std::vector<glm::vec2> starPoints(int points, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

std::vector<glm::vec2> regularPolygon(int sides, float r) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

enum class Shape { Circle, Ellipse, Rect, RoundedRect, Pill, Ring, Heart, Drop, Polygon };

Shape shapeOf(const std::string& s) {
    if (s == "circle") return Shape::Circle;
    if (s == "ellipse") return Shape::Ellipse;
    if (s == "rect") return Shape::Rect;
    if (s == "rounded-rect") return Shape::RoundedRect;
    if (s == "pill") return Shape::Pill;
    if (s == "ring") return Shape::Ring;
    if (s == "heart") return Shape::Heart;
    if (s == "drop") return Shape::Drop;
    return Shape::Polygon;  // star, polygon, triangle
}

// A shape's distance function, with its polygon (if any) built once.
struct ShapeField {
    const RecipeLayer& layer;
    glm::vec2 half;
    Shape kind = shapeOf(layer.shape);
    std::vector<glm::vec2> poly;
    float polyRound = 0.0f;
    // Tear drop: a round bottom and a point on top.
    glm::vec2 dropCentre{0.0f};
    float dropRadius = 0.0f;

    ShapeField(const RecipeLayer& l, glm::vec2 h) : layer(l), half(h) {
        const float r = std::min(half.x, half.y);
        polyRound = std::clamp(layer.roundness, 0.0f, r * 0.5f);
        if (layer.shape == "star") {
            // Stars fill the layer: their points reach the top, the sides and (nearly) the bottom.
            poly = starPoints(layer.points, r - polyRound, (r - polyRound) * std::clamp(layer.inner, 0.05f, 1.0f));
        } else if (layer.shape == "polygon") {
            poly = regularPolygon(layer.sides, r - polyRound);
        } else if (layer.shape == "triangle") {
            poly = regularPolygon(3, r - polyRound);
        } else if (layer.shape == "drop") {
            dropRadius = std::min(half.x, half.y * 0.62f);
            dropCentre = {0.0f, -half.y + dropRadius};
            const glm::vec2 tip{0.0f, half.y};
            const float dist = tip.y - dropCentre.y;
            const float s = std::clamp(dropRadius / dist, 0.0f, 0.999f);
            const float c = std::sqrt(1.0f - s * s);
            poly = {tip, dropCentre + glm::vec2(-c, s) * dropRadius, dropCentre + glm::vec2(c, s) * dropRadius};
        }
    }

    [[nodiscard]] float at(glm::vec2 p) const {
        const float r = std::min(half.x, half.y);
        switch (kind) {
            case Shape::Circle: return glm::length(p) - r;
            case Shape::Ellipse: return sdEllipse(p, half);
            case Shape::Rect: return sdRoundedBox(p, half, 0.0f);
            case Shape::RoundedRect: return sdRoundedBox(p, half, layer.radius * 2.0f * r);
            case Shape::Pill: return sdRoundedBox(p, half, r);
            case Shape::Ring: {
                const float t = std::clamp(layer.thickness, 0.01f, 1.0f) * r;
                return std::abs(glm::length(p) - (r - t * 0.5f)) - t * 0.5f;
            }
            case Shape::Heart: {
                const float k = std::min(2.0f * half.x / 1.207f, 2.0f * half.y / 1.104f);
                const glm::vec2 h{p.x / k, (p.y + 1.104f * k * 0.5f) / k};
                return sdHeart(h) * k;
            }
            case Shape::Drop: return std::min(glm::length(p - dropCentre) - dropRadius, sdPolygon(p, poly));
            case Shape::Polygon: break;
        }
        return sdPolygon(p, poly) - polyRound;
    }
};

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Pixel premultiplied(const Color& c, float alpha = 1.0f) {
    const float a = c.a * alpha;
    return {c.r * a, c.g * a, c.b * a, a};
}

void over(Pixel& dst, const Pixel& src) { dst = src + dst * (1.0f - src.w); }

Color paintAt(const RecipePaint& paint, glm::vec2 q, glm::vec2 half) {
    float t = 0.0f;
    switch (paint.kind) {
        case RecipePaint::Kind::Solid: return paint.from;
        case RecipePaint::Kind::Vertical: t = q.y / (2.0f * half.y) + 0.5f; break;
        case RecipePaint::Kind::Horizontal: t = q.x / (2.0f * half.x) + 0.5f; break;
        case RecipePaint::Kind::Radial: t = glm::length(q / half); break;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    return Color{paint.from.r + (paint.to.r - paint.from.r) * t, paint.from.g + (paint.to.g - paint.from.g) * t,
                 paint.from.b + (paint.to.b - paint.from.b) * t, paint.from.a + (paint.to.a - paint.from.a) * t};
}

class Canvas2D {
public:
    Canvas2D(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), Pixel(0.0f)) {}
    [[nodiscard]] int width() const { return w_; }
    [[nodiscard]] int height() const { return h_; }
    // Row `y` counted from the bottom.
    Pixel& at(int x, int y) { return px_[static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }

    [[nodiscard]] Image toImage() const {
        Image img;
        img.width = w_;
        img.height = h_;
        img.pixels.resize(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i)
            for (int c = 0; c < 4; ++c)
                img.pixels[i * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(std::lround(std::clamp(px_[i][c], 0.0f, 1.0f) * 255.0f));
        return img;
    }

private:
    int w_, h_;
    std::vector<Pixel> px_;
};

struct LayerFrame {
    glm::vec2 centre, half;
    float cosR, sinR;
    // Into the layer's own axes (unrotated, centred).
    [[nodiscard]] glm::vec2 local(glm::vec2 p) const {
        const glm::vec2 d = p - centre;
        return {d.x * cosR + d.y * sinR, -d.x * sinR + d.y * cosR};
    }
};

LayerFrame frameOf(const RecipeLayer& l, glm::ivec2 size) {
    const float x = l.rect.x * static_cast<float>(size.x) + l.inset, y = l.rect.y * static_cast<float>(size.y) + l.inset;
    const float w = std::max(1.0f, l.rect.z * static_cast<float>(size.x) - 2.0f * l.inset);
    const float h = std::max(1.0f, l.rect.w * static_cast<float>(size.y) - 2.0f * l.inset);
    const float a = glm::radians(l.rotation);
    return {{x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, std::cos(a), std::sin(a)};
}

void drawShape(Canvas2D& canvas, const RecipeLayer& l, glm::ivec2 size) {
    const LayerFrame f = frameOf(l, size);
    const ShapeField field(l, f.half);
    const bool shadow = l.shadowColor.a > 0.0f;
    const float blur = std::max(1.0f, l.shadowBlur);
    const float outline = std::max(0.0f, l.outlineWidth);
    // Only the pixels the shape or its shadow can reach: a circle around the layer's rect.
    const float reach = glm::length(f.half) + 2.0f;
    const float shadowReach = shadow ? glm::length(l.shadowOffset) + blur : 0.0f;
    const int x0 = std::max(0, static_cast<int>(f.centre.x - reach - shadowReach));
    const int x1 = std::min(canvas.width(), static_cast<int>(f.centre.x + reach + shadowReach) + 1);
    const int y0 = std::max(0, static_cast<int>(f.centre.y - reach - shadowReach));
    const int y1 = std::min(canvas.height(), static_cast<int>(f.centre.y + reach + shadowReach) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            Pixel& dst = canvas.at(x, y);
            if (shadow) {
                const float ds = field.at(f.local(p - l.shadowOffset));
                const float a = 1.0f - smoothstep(-blur, blur, ds);
                if (a > 0.0f) over(dst, premultiplied(l.shadowColor, a * l.opacity));
            }
            const glm::vec2 q = f.local(p);
            const float d = field.at(q);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            const float innerCover = outline > 0.0f ? std::clamp(0.5f - (d + outline), 0.0f, 1.0f) : cover;
            Color c = paintAt(l.fill, q, f.half);
            if (l.gloss > 0.0f) {
                // A soft shine across the upper part, strongest at the top.
                const glm::vec2 e = (q - glm::vec2(0.0f, f.half.y * 0.42f)) / (f.half * glm::vec2(0.72f, 0.42f));
                const float shine = (1.0f - smoothstep(0.55f, 1.0f, glm::length(e))) * std::clamp(l.gloss, 0.0f, 1.0f);
                c = Color{c.r + (1.0f - c.r) * shine * 0.6f, c.g + (1.0f - c.g) * shine * 0.6f,
                          c.b + (1.0f - c.b) * shine * 0.6f, c.a};
            }
            const Pixel fill = premultiplied(c, innerCover * l.opacity);
            const Pixel ring = premultiplied(l.outlineColor, (cover - innerCover) * l.opacity);
            // The outline band lies under the fill's soft edge: draw it, then the fill over it.
            over(dst, ring + fill * (1.0f - ring.w));
        }
}

// A rendered glyph run: premultiplied pixels, rows from the top.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<Pixel> px;
    [[nodiscard]] Pixel at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
    [[nodiscard]] Pixel bilinear(float x, float y) const {
        const float fx = x - 0.5f, fy = y - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        const Pixel a = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
        const Pixel b = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
        // Outside the bitmap there is nothing.
        if (x < 0 || y < 0 || x > static_cast<float>(w) || y > static_cast<float>(h)) return Pixel(0.0f);
        return a * (1 - ty) + b * ty;
    }
};

Bitmap renderRun(TTF_Font* font, const std::string& text, const Color& color, bool keepColours) {
    Bitmap b;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return b;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return b;
    b.w = argb->w;
    b.h = argb->h;
    b.px.resize(static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
    SDL_LockSurface(argb);
    for (int y = 0; y < b.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < b.w; ++x) {
            const uint32_t v = row[x];
            const float a = static_cast<float>((v >> 24) & 0xff) / 255.0f;
            glm::vec3 rgb{static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
                          static_cast<float>(v & 0xff) / 255.0f};
            if (!keepColours) rgb = {color.r, color.g, color.b};
            const float alpha = a * (keepColours ? 1.0f : color.a);
            b.px[static_cast<size_t>(y) * static_cast<size_t>(b.w) + static_cast<size_t>(x)] = Pixel(rgb * alpha, alpha);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return b;
}

// Places a bitmap with its centre at `centre` (pixels from the bottom left), scaled by `scale`.
void stamp(Canvas2D& canvas, const Bitmap& b, glm::vec2 centre, float scale, float opacity, glm::vec2 shift = {}) {
    if (b.w == 0 || scale <= 0.0f) return;
    const float w = static_cast<float>(b.w) * scale, h = static_cast<float>(b.h) * scale;
    const float left = centre.x - w * 0.5f + shift.x, bottom = centre.y - h * 0.5f + shift.y;
    const int x0 = std::max(0, static_cast<int>(std::floor(left))), x1 = std::min(canvas.width(), static_cast<int>(std::ceil(left + w)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom))), y1 = std::min(canvas.height(), static_cast<int>(std::ceil(bottom + h)));
    // Several taps a pixel when shrinking, so big emoji bitmaps come out smooth.
    const int taps = std::clamp(static_cast<int>(std::ceil(1.0f / scale)), 1, 6);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Pixel sum(0.0f);
            for (int ty = 0; ty < taps; ++ty)
                for (int tx = 0; tx < taps; ++tx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps);
                    const float py = static_cast<float>(y) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps);
                    const float sx = (px - left) / scale, sy = (bottom + h - py) / scale;  // bitmap rows run down
                    sum += b.bilinear(sx, sy);
                }
            over(canvas.at(x, y), sum * (opacity / static_cast<float>(taps * taps)));
        }
}

void drawText(Canvas2D& canvas, const RecipeLayer& l, glm::ivec2 size, FontLibrary& fonts) {
    const LayerFrame f = frameOf(l, size);
    const float lineHeight = std::max(1.0f, l.height * f.half.y * 2.0f);
    const bool emoji = l.font == FontFace::Emoji;
    TTF_Font* font = fonts.font(l.font, static_cast<int>(std::lround(lineHeight)));
    if (!font) return;
    Bitmap body = renderRun(font, l.text, l.color, emoji);
    if (body.w == 0) return;
    // Emoji come in one bitmap size; words are drawn at their size already.
    float scale = emoji ? lineHeight / static_cast<float>(body.h) : 1.0f;
    const float maxW = f.half.x * 2.0f;
    if (static_cast<float>(body.w) * scale > maxW) scale = maxW / static_cast<float>(body.w);
    const glm::vec2 centre = f.centre + l.offset * f.half * 2.0f;
    if (l.shadowColor.a > 0.0f) {
        Bitmap shadow = body;
        for (Pixel& p : shadow.px) p = premultiplied(l.shadowColor, p.w);
        stamp(canvas, shadow, centre, scale, l.opacity, l.shadowOffset);
    }
    if (l.outlineWidth > 0.0f && !emoji) {
        const int px = std::max(1, static_cast<int>(std::lround(l.outlineWidth / scale)));
        TTF_SetFontOutline(font, px);
        Bitmap ring = renderRun(font, l.text, l.outlineColor, false);
        TTF_SetFontOutline(font, 0);
        stamp(canvas, ring, centre, scale, l.opacity);
    }
    stamp(canvas, body, centre, scale, l.opacity);
}

}  // namespace

bool SpriteRecipe::parseColor(const Value& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.empty() || s[0] != '#') return false;
        std::string hex = s.substr(1);
        if (hex.size() == 3 || hex.size() == 4) {
            std::string wide;
            for (char ch : hex) wide += std::string(2, ch);
            hex = wide;
        }
        if (hex.size() != 6 && hex.size() != 8) return false;
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = hexDigit(hex[i * 2]), lo = hexDigit(hex[i * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[i] = v[i].get<float>();
            if (c[i] < 0.0f || c[i] > 1.0f) return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

std::optional<SpriteRecipe> SpriteRecipe::parse(const Value& j, float defaultPixelsPerUnit, std::string& error) {
    if (!j.is_object()) {
        error = "an entry is a JSON object";
        return std::nullopt;
    }
    SpriteRecipe r;
    r.pixelsPerUnit = defaultPixelsPerUnit;
    if (j.contains("size")) {
        float s[2];
        if (!readFloats(j["size"], s, 2) || s[0] < 1 || s[1] < 1 || s[0] > 2048 || s[1] > 2048) {
            error = "\"size\" is [width, height] in pixels, 1 to 2048";
            return std::nullopt;
        }
        r.size = {static_cast<int>(s[0]), static_cast<int>(s[1])};
    }
    if (!readNumber(j, "pixelsPerUnit", r.pixelsPerUnit, error)) return std::nullopt;
    if (r.pixelsPerUnit <= 0.0f) {
        error = "\"pixelsPerUnit\" is above 0";
        return std::nullopt;
    }
    if (j.contains("border")) {
        if (j["border"].is_number()) r.border = glm::vec4(j["border"].get<float>());
        else if (!readFloats(j["border"], &r.border.x, 4)) {
            error = "\"border\" is pixels, or [left, bottom, right, top]";
            return std::nullopt;
        }
    }
    // The entry itself may be the first layer; "layers" add more on top.
    if (j.contains("shape") || j.contains("text")) {
        RecipeLayer first;
        if (!readLayer(j, first, error)) return std::nullopt;
        r.layers.push_back(first);
    } else {
        for (auto& [key, _] : j.items())
            if (!kEntryKeys.count(key)) {
                error = "unknown key \"" + key + "\" (an entry without \"shape\" or \"text\" has only \"layers\")";
                return std::nullopt;
            }
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_array()) {
            error = "\"layers\" is a list";
            return std::nullopt;
        }
        for (size_t i = 0; i < j["layers"].size(); ++i) {
            const Value& lj = j["layers"][i];
            if (lj.is_object())
                for (auto& [key, _] : lj.items())
                    if (kEntryKeys.count(key)) {
                        error = "layer " + std::to_string(i + 1) + ": \"" + key + "\" belongs to the entry";
                        return std::nullopt;
                    }
            RecipeLayer layer;
            if (!readLayer(lj, layer, error)) {
                error = "layer " + std::to_string(i + 1) + ": " + error;
                return std::nullopt;
            }
            r.layers.push_back(layer);
        }
    }
    if (r.layers.empty()) {
        error = "an entry needs a \"shape\", a \"text\" or \"layers\"";
        return std::nullopt;
    }
    return r;
}

Image SpriteRecipe::rasterize(FontLibrary& fonts) const {
    Canvas2D canvas(size.x, size.y);
    for (const RecipeLayer& l : layers) {
        if (l.kind == RecipeLayer::Kind::Shape) drawShape(canvas, l, size);
        else drawText(canvas, l, size, fonts);
    }
    return canvas.toImage();
}

Image SpriteRecipe::placeholder() {
    Image img;
    img.width = img.height = 64;
    img.pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
            p[0] = light ? 255 : 140;
            p[1] = 0;
            p[2] = light ? 255 : 140;
            p[3] = 255;
        }
    return img;
}

}  // namespace ph
