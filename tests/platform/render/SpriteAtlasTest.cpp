// The procedural atlas: the real atlas file, recipe errors, the placeholder for unknown names.
#include <gtest/gtest.h>

#include "platform/render/RenderService.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"
#include "platform/core/SourceTree.h"

namespace {

TEST(SpriteAtlasTest, EveryEntryOfTheGameAtlasDrawsSomething) {
    ph::FontLibrary fonts;
    ph::SpriteAtlas atlas(fonts);
    std::string error;
    ASSERT_TRUE(atlas.load(ph::sourceTreeDir() + "/assets/atlas.json", error)) << error;
    EXPECT_TRUE(atlas.errors().empty()) << atlas.errors().front();
    for (const char* name :
         {"volume-btn", "mute-btn", "light-on", "light-off", "play-btn", "back-btn", "coins-btn", "home-btn",
          "bathroom-btn", "bedroom-btn", "playground-btn", "gym-btn", "mainroom-btn", "bathroom-red-btn",
          "bedroom-red-btn", "playground-red-btn", "gym-red-btn", "mainroom-red-btn", "lock", "star-on", "star-off",
          "rate-btn", "contact-btn", "close-btn", "ok-btn", "cancel-btn", "panel-bg", "bar-bg", "bar-fill", "coin"})
        EXPECT_TRUE(atlas.has(name)) << name;
    for (const std::string& name : atlas.names()) {
        const ph::Image& img = atlas.image(name);
        ASSERT_EQ(glm::ivec2(img.width, img.height), atlas.pixelSize(name)) << name;
        int opaque = 0;
        for (size_t i = 3; i < img.pixels.size(); i += 4) opaque += img.pixels[i] > 128;
        EXPECT_GT(opaque, int(img.pixels.size() / 4) / 50) << name << " is (nearly) empty";
    }
}

TEST(SpriteAtlasTest, IconButtonsCarryTheirColourEmoji) {
    // The middle of the sound button is the loudspeaker emoji, not the button's plain blue.
    ph::FontLibrary fonts;
    ph::SpriteAtlas atlas(fonts);
    std::string error;
    ASSERT_TRUE(atlas.add("plain", {{"size", {64, 64}}, {"shape", "circle"}, {"fill", "#2f7de1"}}, error)) << error;
    ASSERT_TRUE(atlas.add("icon", {{"size", {64, 64}}, {"shape", "circle"}, {"fill", "#2f7de1"},
                                   {"layers", {{{"text", "\U0001F50A"}, {"font", "emoji"}, {"height", 0.6}}}}},
                          error)) << error;
    const ph::Image& plain = atlas.image("plain");
    const ph::Image& icon = atlas.image("icon");
    int differing = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) differing += std::abs(int(plain.pixels[i]) - int(icon.pixels[i])) > 40;
    EXPECT_GT(differing, 200);
}

TEST(SpriteAtlasTest, BadRecipesAreRefusedWithTheReason) {
    struct Case {
        const char* recipe;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"shape": "blob"})", "\"shape\" is one of"},
        {R"({"shape": "circle", "fill": "red"})", "colour"},
        {R"({"shape": "circle", "sparkle": 1})", "unknown key \"sparkle\""},
        {R"({"size": [0, 10], "shape": "circle"})", "\"size\""},
        {R"({"shape": "circle", "text": "A"})", "either \"shape\" or \"text\""},
        {R"({"shape": "star", "points": 1})", "2 points"},
        {R"({"text": "A", "font": "comic"})", "\"font\""},
        {R"({"layers": [{"shape": "circle", "size": [4, 4]}]})", "belongs to the entry"},
        {R"({"size": [8, 8]})", "needs a \"shape\""},
        {R"({"shape": "circle", "fill": {"top": "#fff"}})", "gradient"},
    };
    ph::FontLibrary fonts;
    ph::SpriteAtlas atlas(fonts);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(atlas.add("bad", ph::Value::parse(c.recipe), error)) << c.recipe;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.recipe << " gave: " << error;
    }
    EXPECT_FALSE(atlas.has("bad"));
}

TEST(SpriteAtlasTest, ColoursReadAsHexOrLists) {
    ph::Color c;
    ASSERT_TRUE(ph::SpriteRecipe::parseColor("#ff8000", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(ph::SpriteRecipe::parseColor("#0f08", c));
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_NEAR(c.a, 136.0f / 255.0f, 1e-6f);
    ASSERT_TRUE(ph::SpriteRecipe::parseColor(ph::Value::array({0.5, 0.25, 0}), c));
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FALSE(ph::SpriteRecipe::parseColor("ff8000", c));
    EXPECT_FALSE(ph::SpriteRecipe::parseColor("#ff80zz", c));
    EXPECT_FALSE(ph::SpriteRecipe::parseColor(ph::Value::array({2, 0, 0}), c));
}

// An unknown sprite set from code draws the magenta placeholder and logs one line, however often drawn.
TEST(SpriteAtlasTest, AnUnknownNameDrawsTheMagentaPlaceholderAndLogsOnce) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects",
                  {rendertest::cameraObject(),
                   {{"name", "Sign"},
                    {"scale", {4, 4, 1}},
                    {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "circle"}}}}}}}}}});
    g.component<ph::SpriteRenderer>("Sign")->sprite = "no-such-sprite";
    g.step(3);
    const auto shot = ph::Screenshot::capture();
    ASSERT_TRUE(shot.has_value());
    const glm::u8vec4 c = shot->atScreen(270, 480);
    EXPECT_GT(c.x, 120);
    EXPECT_LT(c.y, 20);
    EXPECT_GT(c.z, 120);
    int lines = 0;
    for (auto& e : g.events("debug")) lines += e["text"].get<std::string>().find("no-such-sprite") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// In content an unknown sprite is a load error that names the file, the object and the field.
TEST(SpriteAtlasTest, AnUnknownNameInContentIsALoadError) {
    test::TestGame g;
    g.engine().content().addScene("Signs", {{"objects",
                                             {{{"name", "Board"},
                                               {"components",
                                                {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "volume-btn-typo"}}}}}}}}}});
    EXPECT_FALSE(g.engine().scenes().loadNow("Signs"));
    bool named = false;
    for (auto& e : g.events("error")) {
        const std::string text = e["text"].get<std::string>();
        named |= text.find("Board") != std::string::npos && text.find("sprite") != std::string::npos &&
                 text.find("volume-btn-typo") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

}  // namespace
