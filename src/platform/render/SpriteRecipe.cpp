/*
 * Turns a JSON entry into a SpriteRecipe, reading the entry-wide keys first and then the layers
 * from bottom to top. Problems are added to a shared error list, and a helper that reports one may
 * leave its target half filled. That does no harm, because read compares the length of the list
 * before and after and gives back nothing if it grew. Colours from all places go through
 * parseColor, which reports nothing itself and leaves the message to its caller.
 */
#include "platform/render/SpriteRecipe.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {
namespace {

// Reading a recipe: the entry, its layers, their fills, shadows and outlines. Every problem is
// one error at the entry (or "layer N" of it); reading goes on past it where it can.

constexpr std::string_view kShapes[] = {"circle", "drop",    "ellipse", "heart",        "pill", "polygon",
                                        "rect",   "ring",    "rounded-rect", "star",    "triangle"};
// Serves three checks: these keys are allowed when the entry is itself a layer, are the only ones
// allowed when it is not, and are refused in the elements of "layers".
constexpr std::string_view kEntryKeys[] = {"size", "pixelsPerUnit", "border", "layers"};
// The check for unknown keys works from these tables, so a key newly read by readLayer or its
// helpers has to be listed here or under its kind as well.
constexpr std::string_view kCommonKeys[] = {"rect", "inset", "rotation", "opacity", "shadow", "outline"};
constexpr std::string_view kShapeKeys[] = {"shape",     "fill",      "radius", "points", "inner",
                                           "roundness", "thickness", "sides",  "gloss"};
constexpr std::string_view kTextKeys[] = {"text", "font", "color", "height", "offset"};

template <size_t N>
bool among(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The keys a layer allows: the common ones, its kind's, and the entry's (the entry may be the
// first layer; a later layer that holds them is told so before it is read).
std::vector<std::string_view> layerKeys(bool isText) {
    // The views point at string literals, so they stay valid after the function returns.
    std::vector<std::string_view> keys(std::begin(kCommonKeys), std::end(kCommonKeys));
    if (isText) keys.insert(keys.end(), std::begin(kTextKeys), std::end(kTextKeys));
    else keys.insert(keys.end(), std::begin(kShapeKeys), std::end(kShapeKeys));
    keys.insert(keys.end(), std::begin(kEntryKeys), std::end(kEntryKeys));
    return keys;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is no hex digit; parseColor refuses the whole colour on it.
    return -1;
}

// A colour under `key` (the name used in the error).
bool readColor(const ContentReader& v, const char* key, Color& out) {
    if (SpriteRecipe::parseColor(v.value(), out)) return true;
    v.error(std::string("\"") + key + "\" is a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
    return false;
}

void readPaint(const ContentReader& v, RecipePaint& out) {
    // Anything but an object is taken for a plain colour, so a number or a bad string gets the
    // colour message from readColor.
    if (!v.isObject()) {
        out.kind = RecipePaint::Kind::Solid;
        readColor(v, "fill", out.from);
        return;
    }
    struct Pair {
        const char* a;
        const char* b;
        RecipePaint::Kind kind;
    };
    // The first key of a pair fills `from` and the second `to`. This has to agree with paintAt,
    // where t is 0 at the bottom, the left and the centre.
    const Pair pairs[] = {{"bottom", "top", RecipePaint::Kind::Vertical},
                          {"left", "right", RecipePaint::Kind::Horizontal},
                          {"inner", "outer", RecipePaint::Kind::Radial}};
    const Value& j = v.value();
    for (const Pair& p : pairs) {
        // The first pair with either key present decides the kind, and then both keys and nothing
        // else must be there. "bottom" with "left" is therefore reported as a faulty bottom/top
        // gradient, and "bottom", "top" and "left" together fail on the size of 3.
        if (!j.contains(p.a) && !j.contains(p.b)) continue;
        if (!j.contains(p.a) || !j.contains(p.b) || j.size() != 2) {
            v.error(std::string("a gradient fill is {\"") + p.a + "\": colour, \"" + p.b + "\": colour}");
            return;
        }
        out.kind = p.kind;
        // The inner readers share the fill's place and error list, so a bad colour here makes the
        // whole entry fail.
        readColor(ContentReader(j[p.a], v.where(), v.errors()), p.a, out.from);
        readColor(ContentReader(j[p.b], v.where(), v.errors()), p.b, out.to);
        return;
    }
    v.error("a fill is a colour or a gradient {\"bottom\",\"top\"} / {\"left\",\"right\"} / {\"inner\",\"outer\"}");
}

void readShadow(const ContentReader& v, RecipeLayer& layer) {
    // Only the colour is required. Testing for it here is what allows the get("color") below to be
    // dereferenced without a check.
    if (!v.isObject() || !v.value().contains("color")) {
        v.error("\"shadow\" is {\"color\": colour, \"offset\": [x, y], \"blur\": pixels}");
        return;
    }
    const ObjectReader s(v, {"color", "offset", "blur"});
    readColor(*s.get("color"), "shadow color", layer.shadowColor);
    // Fills x and y through a pointer to x, relying on glm keeping the two next to each other;
    // "rect", "border" and the text offset are read the same way.
    s.floats("offset", &layer.shadowOffset.x, 2, "shadow \"offset\" is [x, y] in pixels");
    s.number("blur", layer.shadowBlur);
}

void readOutline(const ContentReader& v, RecipeLayer& layer) {
    const Value& j = v.value();
    // Unlike a shadow, an outline needs both its keys. Testing them together gives one message for
    // a missing colour, a missing width or a width that does not fit a float.
    if (!v.isObject() || !j.contains("color") || !j.contains("width") || !fitsIn<float>(j["width"])) {
        v.error("\"outline\" is {\"color\": colour, \"width\": pixels}");
        return;
    }
    const ObjectReader o(v, {"color", "width"});
    readColor(*o.get("color"), "outline color", layer.outlineColor);
    o.number("width", layer.outlineWidth);
}

void readShapeKeys(const ObjectReader& j, RecipeLayer& layer) {
    // readLayer calls this only when "shape" is present, so the result of get is not tested.
    const Value& shape = j.get("shape")->value();
    // The type is tested first, since the text can be taken only from a string. An unknown shape
    // ends the reading of this layer's shape keys, as its name is never stored.
    if (!shape.is_string() || !among(kShapes, shape.get<std::string>())) {
        std::string names;
        for (std::string_view s : kShapes) names += (names.empty() ? "" : ", ") + std::string(s);
        j.error("\"shape\" is one of " + names);
        return;
    }
    layer.shape = shape.get<std::string>();
    if (const auto fill = j.get("fill")) readPaint(*fill, layer.fill);
    j.number("radius", layer.radius);
    j.integer("points", layer.points);
    j.number("inner", layer.inner);
    j.number("roundness", layer.roundness);
    j.number("thickness", layer.thickness);
    j.integer("sides", layer.sides);
    j.number("gloss", layer.gloss);
    // Tested whatever the shape is: a circle with "sides": 2 is an error too.
    if (layer.points < 2 || layer.sides < 3) j.error("a star has 2 points or more, a polygon 3 sides or more");
}

void readTextKeys(const ObjectReader& j, RecipeLayer& layer) {
    const Value& text = j.get("text")->value();
    // Called only when "text" is present, as with "shape" above; an empty string is refused
    // because there would be nothing to draw.
    if (!text.is_string() || text.get<std::string>().empty()) {
        j.error("\"text\" is a non-empty string");
        return;
    }
    layer.text = text.get<std::string>();
    if (const auto font = j.get("font")) {
        // A font that is not a string becomes "", matches no name and so ends in the same error as
        // an unknown one.
        const std::string f = font->isString() ? font->value().get<std::string>() : "";
        if (f == "sans") layer.font = FontFace::Sans;
        else if (f == "bold") layer.font = FontFace::SansBold;
        else if (f == "emoji") layer.font = FontFace::Emoji;
        else j.error("\"font\" is \"sans\", \"bold\" or \"emoji\"");
    }
    if (const auto color = j.get("color")) readColor(*color, "color", layer.color);
    j.number("height", layer.height);
    j.floats("offset", &layer.offset.x, 2, "\"offset\" is [x, y] in fractions of the layer");
}

void readLayer(const ContentReader& v, RecipeLayer& layer) {
    if (!v.isObject()) return v.error("a layer is a JSON object");
    const bool isText = v.value().contains("text");
    const bool isShape = v.value().contains("shape");
    // Equal means both or neither. Past this line exactly one holds, so isText alone settles the
    // kind.
    if (isText == isShape) return v.error("a layer has either \"shape\" or \"text\"");
    layer.kind = isText ? RecipeLayer::Kind::Text : RecipeLayer::Kind::Shape;
    const std::vector<std::string_view> keys = layerKeys(isText);
    // The allowed keys include the entry's own, because `v` may be the entry itself; read turns
    // them away from later layers beforehand.
    const ObjectReader j(v, keys, "", isText ? "unknown key \"%\" in a text layer" : "unknown key \"%\" in a shape layer");
    j.floats("rect", &layer.rect.x, 4, "\"rect\" is [x, y, w, h] in fractions of the sprite");
    j.number("inset", layer.inset);
    j.number("rotation", layer.rotation);
    j.number("opacity", layer.opacity);
    if (const auto shadow = j.get("shadow")) readShadow(*shadow, layer);
    if (const auto outline = j.get("outline")) readOutline(*outline, layer);
    if (isShape) readShapeKeys(j, layer);
    else readTextKeys(j, layer);
}

void readEntryKeys(const ObjectReader& j, SpriteRecipe& r) {
    if (const auto size = j.get("size")) {
        float s[2];
        // The probe reports into a list that is thrown away, so a bad size gives one message and
        // not two. The tests stop at the first failure, so `s` is looked at only after it was
        // read. Fractions are cut off: [64.5, 32.9] becomes 64 by 32, while 0.5 is below 1 and
        // refused.
        ContentErrors ignored;  // the range message below says it all
        if (!ContentReader(size->value(), size->where(), ignored).floats(s, 2, 2) || s[0] < 1 || s[1] < 1 ||
            s[0] > 2048 || s[1] > 2048)
            j.error("\"size\" is [width, height] in pixels, 1 to 2048");
        else r.size = {static_cast<int>(s[0]), static_cast<int>(s[1])};
    }
    // Zero and negative values are refused only when the entry gives the key; the default passed
    // to read is not tested here.
    if (j.number("pixelsPerUnit", r.pixelsPerUnit) && r.pixelsPerUnit <= 0.0f) j.error("\"pixelsPerUnit\" is above 0");
    if (const auto border = j.get("border")) {
        float b = 0.0f;
        // One number stands for all four sides: 8 becomes (8, 8, 8, 8). Anything else must be a
        // list of four, stored in the order left, bottom, right, top.
        if (border->isNumber() && fitsIn<float>(border->value())) {
            border->read(b);
            r.border = glm::vec4(b);
        } else {
            j.floats("border", &r.border.x, 4, "\"border\" is pixels, or [left, bottom, right, top]");
        }
    }
}

}  // namespace

// `out` is set only once the whole colour has been accepted, so a refused value leaves it
// untouched.
bool SpriteRecipe::parseColor(const Value& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.empty() || s[0] != '#') return false;
        std::string hex = s.substr(1);
        if (hex.size() == 3 || hex.size() == 4) {
            std::string wide;
            // Doubles each digit of the short form: "#f80" becomes ff8800, and a fourth digit
            // becomes the alpha pair. Five digits are not widened and fail the length test below.
            for (char ch : hex) wide += std::string(2, ch);
            hex = wide;
        }
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha stays 1 when only three components are given.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = hexDigit(hex[i * 2]), lo = hexDigit(hex[i * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one component: "80" is 8 * 16 + 0 = 128, or about 0.502.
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
            // List components run from 0 to 1, not to 255, so [255, 0, 0] is refused.
            if (c[i] < 0.0f || c[i] > 1.0f) return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

std::optional<SpriteRecipe> SpriteRecipe::read(const ContentReader& entry, float defaultPixelsPerUnit) {
    // The list may already hold errors from elsewhere, so success is judged by whether it grew,
    // not by whether it is empty.
    const size_t errorsBefore = entry.errors().size();
    if (!entry.isObject()) {
        entry.error("an entry is a JSON object");
        return std::nullopt;
    }
    SpriteRecipe r;
    r.pixelsPerUnit = defaultPixelsPerUnit;
    const Value& j = entry.value();
    // Unknown keys are let through here because the entry may also hold a layer's keys; one of the
    // two branches below checks them.
    readEntryKeys(ObjectReader::anyKeys(entry), r);
    // The entry itself may be the first layer (whose keys it checks); "layers" add more on top.
    if (j.contains("shape") || j.contains("text")) {
        RecipeLayer first;
        readLayer(entry, first);
        // Added even when reading it failed: the recipe is dropped at the end in that case, and a
        // layer list that is not empty avoids a second message.
        r.layers.push_back(first);
    } else {
        // Made only for its check of the keys; nothing is read through it.
        const ObjectReader keys(entry, kEntryKeys, "",
                                "unknown key \"%\" (an entry without \"shape\" or \"text\" has only \"layers\")");
    }
    if (j.contains("layers")) {
        const ContentReader list(j["layers"], entry.where(), entry.errors());
        if (!list.isList()) entry.error("\"layers\" is a list");
        for (size_t i = 0; i < list.size(); ++i) {
            // Numbered from 1 within "layers"; a layer in the entry itself is not counted.
            const ContentReader lj = list.element(i, "layer " + std::to_string(i + 1));
            // readLayer would let the entry's keys pass, so they are caught here. The flag lets
            // each misplaced key be reported before the layer is skipped.
            bool misplaced = false;
            if (lj.isObject())
                for (auto& [key, _] : lj.value().items())
                    if (among(kEntryKeys, key)) {
                        lj.error("\"" + key + "\" belongs to the entry");
                        misplaced = true;
                    }
            if (misplaced) continue;
            RecipeLayer layer;
            readLayer(lj, layer);
            r.layers.push_back(layer);
        }
    }
    // Reached, for example, by "layers": []. The message is held back if something was already
    // reported, since that explains the lack of layers.
    if (r.layers.empty() && entry.errors().size() == errorsBefore)
        entry.error("an entry needs a \"shape\", a \"text\" or \"layers\"");
    if (entry.errors().size() != errorsBefore) return std::nullopt;
    return r;
}

std::optional<SpriteRecipe> SpriteRecipe::parse(const Value& entry, float defaultPixelsPerUnit, std::string& error) {
    ContentErrors errors;
    auto r = read(ContentReader(entry, ContentPlace(), errors), defaultPixelsPerUnit);
    // Only the first problem is passed on, and `error` is left alone on success.
    if (!r) error = errors.empty() ? "the entry cannot be read" : errors.lines().front();
    return r;
}

}  // namespace ph
