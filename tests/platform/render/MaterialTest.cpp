// Materials: named shaders, one material shared by many renderers, colours written from code.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

// Checks how a shader name decides lighting and blending, what happens to unknown names, and which
// colours reach the screen. The tests on names look only at state and logged events; the others
// draw a scene and sample it with pixelOf(), which projects an object's position and reads a fresh
// capture there. pixelOf() doesn't step the game, so g.step() has to come after a change to a
// material and before the reading. Several readings can then share one frame.
glm::u8vec4 pixelOf(test::TestGame& g, const char* name) {
    const auto shot = ph::Screenshot::capture();
    const glm::vec3 p = ph::Camera::main()->worldToScreenPoint(g.find(name)->transform().position());
    return shot->atScreen(int(p.x), int(p.y));
}

TEST(MaterialTest, ShaderNamesDecideLightingAndBlending) {
    struct Case {
        const char* shader;
        bool lit, transparent;
    };
    for (const Case& c : {Case{"Standard", true, false}, Case{"Unlit", false, false},
                          Case{"Transparent/Diffuse", true, true}, Case{"Unlit/Transparent", false, true},
                          Case{"Sprites/Default", false, true}}) {
        const ph::Material m(c.shader);
        EXPECT_EQ(m.shader(), c.shader);
        EXPECT_EQ(m.lit(), c.lit) << c.shader;
        EXPECT_EQ(m.transparent(), c.transparent) << c.shader;
    }
    test::TestGame g;
    ph::Material m("Transparent/Diffuse");
    m.setShader("Glossy/Unicorn");  // unknown: logged, unchanged
    EXPECT_EQ(m.shader(), "Transparent/Diffuse");
    // A new material has no earlier shader to keep, so an unknown name falls back to "Standard",
    // where setShader() leaves the old one.
    EXPECT_EQ(ph::Material("Nope").shader(), "Standard");
}

TEST(MaterialTest, AnUnknownShaderInContentIsALoadError) {
    test::TestGame g;
    g.engine().content().addScene("Bad", {{"objects", {rendertest::meshObject("Box", "cube", {1, 1, 1}, "Shiny", {0, 0, 0})}}});
    EXPECT_FALSE(g.engine().scenes().loadNow("Bad"));
    const auto errors = g.events("error");
    // ASSERT, so that back() is not called on an empty list.
    ASSERT_FALSE(errors.empty());
    // Only a part of the text is looked for, but it must name the object, the field and the bad
    // value, so that the content can be mended from the message.
    EXPECT_NE(errors.back()["text"].get<std::string>().find("Box: shader: unknown shader \"Shiny\""), std::string::npos)
        << errors.back()["text"];
}

TEST(MaterialTest, OneSharedMaterialRecoloursEveryRendererEachFrame) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects",
                  {rendertest::cameraObject(), rendertest::meshObject("A", "cube", {1, 1, 1}, "Unlit", {-2, 0, 0}),
                   rendertest::meshObject("B", "cube", {1, 1, 1}, "Unlit", {2, 0, 0}),
                   rendertest::meshObject("C", "cube", {0, 0, 1}, "Unlit", {0, 2, 0})}}});
    // A and B hold this same material, so one write to its colour has to reach both. C keeps its
    // blue one as the control.
    auto shared = ph::Material::create("Unlit", {1, 0, 0, 1});
    g.component<ph::MeshRenderer>("A")->setSharedMaterial(shared);
    g.component<ph::MeshRenderer>("B")->setSharedMaterial(shared);
    g.step();
    EXPECT_TRUE(rendertest::near(pixelOf(g, "A"), {255, 0, 0, 255}));
    EXPECT_TRUE(rendertest::near(pixelOf(g, "B"), {255, 0, 0, 255}));
    for (int frame = 1; frame <= 3; ++frame) {
        // Written straight into the material, without setting it on the renderers again: the next
        // frame must pick it up.
        shared->color = {0.0f, 0.25f * static_cast<float>(frame), 0.0f, 1.0f};
        g.step();
        // A quarter of 255 is 63.75, so the frames expect 64, 128 and 191. Frame 2 is 127.5 before
        // rounding and may go either way on the GPU, hence the tolerance.
        const glm::u8vec4 want{0, static_cast<uint8_t>(std::lround(63.75 * frame)), 0, 255};
        EXPECT_TRUE(rendertest::near(pixelOf(g, "A"), want, 2)) << frame;
        EXPECT_TRUE(rendertest::near(pixelOf(g, "B"), want, 2)) << frame;
    }
    EXPECT_TRUE(rendertest::near(pixelOf(g, "C"), {0, 0, 255, 255}));  // its own material
}

TEST(MaterialTest, TransparentMaterialsBlendAndOpaqueOnesIgnoreAlpha) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects",
                  {rendertest::cameraObject(),
                   rendertest::meshObject("Glass", "quad", {1, 1, 1, 0.5}, "Unlit/Transparent", {-1, 0, 0}, 1.5f),
                   rendertest::meshObject("Wall", "quad", {1, 1, 1, 0.5}, "Unlit", {1, 0, 0}, 1.5f)}}});
    g.step();
    EXPECT_TRUE(rendertest::near(pixelOf(g, "Glass"), {128, 128, 128, 255}, 2));  // half white over black
    // Same colour and alpha as the glass; only the shader differs, so full white means that alpha
    // was ignored.
    EXPECT_TRUE(rendertest::near(pixelOf(g, "Wall"), {255, 255, 255, 255}));
}

TEST(MaterialTest, ATexturedMaterialShowsItsAtlasPicture) {
    test::TestGame g(rendertest::drawn());
    ph::Value board = rendertest::meshObject("Board", "quad", {1, 1, 1}, "Unlit", {0, 0, 0}, 4.0f);
    // Reaches into what meshObject() returned, so its first component has to stay the one that
    // takes the texture.
    board["components"][0]["fields"]["texture"] = "coin";
    g.loadScene({{"objects", {rendertest::cameraObject(), board}}});
    g.step();
    const glm::u8vec4 c = pixelOf(g, "Board");  // the coin's pale star in the middle
    EXPECT_GT(c.x, 200);
    EXPECT_GT(c.y, 180);
    // The upper limit on blue matters most: the material is white, so a board drawn without its
    // picture would pass the other two checks and fail here.
    EXPECT_LT(c.z, 200);
}

}  // namespace
