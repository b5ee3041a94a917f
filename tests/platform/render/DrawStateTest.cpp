// A draw state kept in the cache folder comes back as it was written, and a damaged or foreign
// entry is refused instead of setting something the renderer never set.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Json.h"
#include "platform/render/DrawState.h"
#include "platform/render/Gl.h"

namespace {

// Checks that a draw state survives the trip through ph::Value and its text form, and that a value
// with something wrong in it gives no state at all. blendedSprite() builds an ordinary blended
// draw that both tests use: one writes it and a blit state to text and reads them back, the other
// turns it into a value, damages it and expects fromValue() to return nothing. As the undamaged
// sprite is shown to read back, a refusal can be put down to the damage.
ph::DrawState blendedSprite() {
    ph::DrawState s;
    s.program = "sprite";
    s.target = 2;
    s.blend = true;
    s.blendSrcRgb = s.blendSrcAlpha = GL_ONE;
    s.blendDstRgb = s.blendDstAlpha = GL_ONE_MINUS_SRC_ALPHA;
    s.depthTest = true;
    s.depthMask = false;
    s.depthFunc = GL_LEQUAL;
    s.textures[0] = {GL_RGBA8, false, true, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_REPEAT};
    return s;
}

TEST(DrawStateTest, ComesBackAsWritten) {
    ph::DrawState copy;
    copy.program = "blit";
    copy.target = 0;
    copy.blitSource = 1;
    // Program and mask have to agree: "blit" without a mask, or a mask on another program, is
    // refused in the cases below.
    copy.blitMask = GL_COLOR_BUFFER_BIT;
    copy.blitFilter = GL_LINEAR;
    copy.blitScaled = true;
    for (const ph::DrawState& s : {blendedSprite(), copy}) {
        // Goes through dump() and parse(), so the text form is covered too and not just the value
        // in memory.
        const std::optional<ph::DrawState> back = ph::DrawState::fromValue(ph::Value::parse(s.toValue().dump()));
        ASSERT_TRUE(back) << s.toValue().dump();
        EXPECT_EQ(*back, s);
    }
}

TEST(DrawStateTest, RefusesWhatTheRendererCannotSet) {
    const struct {
        const char* what;
        std::function<void(ph::Value&)> damage;
    } cases[] = {
        {"an unknown program", [](ph::Value& v) { v["program"] = "water"; }},
        {"a program that is no name", [](ph::Value& v) { v["program"] = 3; }},
        {"a missing field", [](ph::Value& v) { v.erase("depthFunc"); }},
        {"a blend factor GL has not", [](ph::Value& v) { v["blendSrcRgb"] = 12345; }},
        {"a depth function as text", [](ph::Value& v) { v["depthFunc"] = "less"; }},
        {"a target kind beyond the three", [](ph::Value& v) { v["target"] = 7; }},
        {"a colour mask beyond four bits", [](ph::Value& v) { v["colorMask"] = 16; }},
        {"a number too large for an int", [](ph::Value& v) { v["cullFace"] = 1e30; }},
        {"one texture instead of two", [](ph::Value& v) { v["textures"].erase(1); }},
        {"a texture format of another kind", [](ph::Value& v) { v["textures"][0]["format"] = GL_RGB16F; }},
        {"a texture filter GL has not", [](ph::Value& v) { v["textures"][0]["minFilter"] = 1; }},
        {"a draw that copies", [](ph::Value& v) { v["blitMask"] = GL_COLOR_BUFFER_BIT; }},
        {"a copy that copies nothing", [](ph::Value& v) { v["program"] = "blit"; }},
        {"no object at all", [](ph::Value& v) { v = ph::Value::array({1, 2}); }},
    };
    for (const auto& c : cases) {
        // A new value for each case, so damage never adds up and each refusal has one cause.
        ph::Value v = blendedSprite().toValue();
        c.damage(v);
        EXPECT_FALSE(ph::DrawState::fromValue(v)) << c.what;
    }
}

}  // namespace
