/*
 * Converts a draw state to a JSON value and back, checking strictly on the way in. toValue writes
 * whatever the struct holds, while fromValue accepts only known program names and listed values,
 * and returns nothing at the first missing, mistyped or unlisted field. The two share their key
 * names, so a field added or renamed in one has to follow in the other, or states no longer
 * survive the round trip.
 */
#include "platform/render/DrawState.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/Json.h"
#include "platform/render/Gl.h"

namespace ph {
namespace {

constexpr std::initializer_list<int> kBlendFactors = {GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
                                                      GL_ONE_MINUS_DST_ALPHA, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                                      GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
constexpr std::initializer_list<int> kBlendEquations = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
constexpr std::initializer_list<int> kDepthFuncs = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr std::initializer_list<int> kCullFaces = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
constexpr std::initializer_list<int> kFrontFaces = {GL_CW, GL_CCW};
// 0 is listed beside the real formats, as in the filter, wrap and blit filter lists below, so a
// state with these fields at zero still loads.
constexpr std::initializer_list<int> kFormats = {0, GL_RGBA8, GL_DEPTH_COMPONENT24};
constexpr std::initializer_list<int> kFilters = {0, GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                                 GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
constexpr std::initializer_list<int> kWraps = {0, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
constexpr std::initializer_list<int> kBlitFilters = {0, GL_NEAREST, GL_LINEAR};
// Compared as whole, case-sensitive strings; fromValue refuses a new program until its name stands
// here.
constexpr std::initializer_list<const char*> kPrograms = {"mesh0", "mesh1", "mesh2",  "mesh3", "mesh4",
                                                          "sprite", "line", "resolve", "blit"};

bool oneOf(int v, std::initializer_list<int> allowed) { return std::find(allowed.begin(), allowed.end(), v) != allowed.end(); }

// Reads field `key` of `v` into `out` when it is an int in `allowed` (or in [lo, hi] without a list).
bool readInt(const Value& v, const char* key, int& out, std::initializer_list<int> allowed) {
    // The range check comes before the conversion, so a value too large for int is refused rather
    // than narrowed. A number that fits but is not listed has already been written to out when
    // this returns false; fromValue then drops the whole state, so the stray value goes no
    // further.
    if (!v.contains(key) || !fitsIn<int>(v[key])) return false;
    out = v[key].get<int>();
    return oneOf(out, allowed);
}

bool readBool(const Value& v, const char* key, bool& out) {
    // Only a real boolean counts: the number 1 or the string "true" makes the read fail.
    if (!v.contains(key) || !v[key].is_boolean()) return false;
    out = v[key].get<bool>();
    return true;
}

}  // namespace

Value DrawState::toValue() const {
    // One entry per unit in unit order, with no unit number inside; fromValue pairs them by
    // position.
    Value textureList = Value::array();
    for (const Texture& t : textures)
        textureList.push_back({{"format", t.format}, {"potWidth", t.potWidth}, {"potHeight", t.potHeight},
                               {"mipmaps", t.mipmaps}, {"minFilter", t.minFilter}, {"magFilter", t.magFilter},
                               {"wrapS", t.wrapS}, {"wrapT", t.wrapT}});
    return {{"program", program},         {"target", target},         {"blend", blend},
            {"blendSrcRgb", blendSrcRgb}, {"blendDstRgb", blendDstRgb}, {"blendSrcAlpha", blendSrcAlpha},
            {"blendDstAlpha", blendDstAlpha}, {"blendEqRgb", blendEqRgb}, {"blendEqAlpha", blendEqAlpha},
            {"colorMask", colorMask},     {"depthTest", depthTest},   {"depthMask", depthMask},
            {"depthFunc", depthFunc},     {"cull", cull},             {"cullFace", cullFace},
            {"frontFace", frontFace},     {"textures", textureList},  {"blitMask", blitMask},
            {"blitFilter", blitFilter},   {"blitSource", blitSource}, {"blitScaled", blitScaled}};
}

std::optional<DrawState> DrawState::fromValue(const Value& v) {
    // The object and string checks come first, so the conversion after them meets the type it
    // expects.
    if (!v.is_object() || !v.contains("program") || !v["program"].is_string()) return std::nullopt;
    DrawState s;
    s.program = v["program"].get<std::string>();
    if (std::none_of(kPrograms.begin(), kPrograms.end(), [&](const char* p) { return s.program == p; })) return std::nullopt;
    // The chain stops at the first bad field and leaves the later ones at their defaults, which
    // does not matter because s is then thrown away. The colour mask list holds each combination
    // of four bits, 0 to 15, so 16 fails.
    const bool ok = readInt(v, "target", s.target, {0, 1, 2}) && readBool(v, "blend", s.blend) &&
                    readInt(v, "blendSrcRgb", s.blendSrcRgb, kBlendFactors) &&
                    readInt(v, "blendDstRgb", s.blendDstRgb, kBlendFactors) &&
                    readInt(v, "blendSrcAlpha", s.blendSrcAlpha, kBlendFactors) &&
                    readInt(v, "blendDstAlpha", s.blendDstAlpha, kBlendFactors) &&
                    readInt(v, "blendEqRgb", s.blendEqRgb, kBlendEquations) &&
                    readInt(v, "blendEqAlpha", s.blendEqAlpha, kBlendEquations) &&
                    readInt(v, "colorMask", s.colorMask, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) &&
                    readBool(v, "depthTest", s.depthTest) && readBool(v, "depthMask", s.depthMask) &&
                    readInt(v, "depthFunc", s.depthFunc, kDepthFuncs) && readBool(v, "cull", s.cull) &&
                    readInt(v, "cullFace", s.cullFace, kCullFaces) && readInt(v, "frontFace", s.frontFace, kFrontFaces) &&
                    readInt(v, "blitMask", s.blitMask,
                            {0, GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}) &&
                    readInt(v, "blitFilter", s.blitFilter, kBlitFilters) && readInt(v, "blitSource", s.blitSource, {0, 1, 2}) &&
                    readBool(v, "blitScaled", s.blitScaled);
    // Exactly kUnits entries are needed, neither fewer nor more, so the loop below can index
    // without a bounds check.
    if (!ok || !v.contains("textures") || !v["textures"].is_array() || v["textures"].size() != kUnits) return std::nullopt;
    for (size_t u = 0; u < kUnits; ++u) {
        const Value& t = v["textures"][u];
        Texture& out = s.textures[u];
        if (!t.is_object() || !readInt(t, "format", out.format, kFormats) || !readBool(t, "potWidth", out.potWidth) ||
            !readBool(t, "potHeight", out.potHeight) || !readBool(t, "mipmaps", out.mipmaps) ||
            !readInt(t, "minFilter", out.minFilter, kFilters) || !readInt(t, "magFilter", out.magFilter, kFilters) ||
            !readInt(t, "wrapS", out.wrapS, kWraps) || !readInt(t, "wrapT", out.wrapT, kWraps))
            return std::nullopt;
    }
    // A copy reads no program's textures; a draw copies nothing.
    if ((s.program == "blit") != (s.blitMask != 0)) return std::nullopt;
    // Reached only when program and mask agree: "blit" with mask 0 fails, and so does "mesh0" with
    // GL_COLOR_BUFFER_BIT.
    return s;
}

}  // namespace ph
