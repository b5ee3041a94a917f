// The procedural atlas: the real atlas file, recipe errors, the placeholder for unknown names.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/RenderService.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"
#include "platform/core/SourceTree.h"

namespace {

// Follows sprite recipes from JSON to pixels: the game's own atlas file, recipes refused with a
// reason, colour parsing, names nobody defined, and pictures pinned by digest. Tests of the atlas
// itself need no game; they build a SpriteAtlas on a FontLibrary, declared first so that it is
// destroyed after the atlas that was given it. The two tests of unknown names start a game,
// because the outcome depends on where the name comes from: set by code it draws a placeholder, in
// a scene it makes the load fail.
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
    // This goes through whatever the file defines, so an entry added later is checked for size and
    // content without being listed above.
    for (const std::string& name : atlas.names()) {
        const ph::Image& img = atlas.image(name);
        ASSERT_EQ(glm::ivec2(img.width, img.height), atlas.pixelSize(name)) << name;
        int opaque = 0;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits the
        // alpha values alone. Each one above 128 adds one to the count.
        for (size_t i = 3; i < img.pixels.size(); i += 4) opaque += img.pixels[i] > 128;
        // More than a fiftieth of the pixels must be opaque. For a 64 by 64 picture that is 16384
        // / 4 = 4096 pixels, 4096 / 50 = 81 after rounding down, so at least 82 are needed.
        EXPECT_GT(opaque, int(img.pixels.size() / 4) / 50) << name << " is (nearly) empty";
    }
}

TEST(SpriteAtlasTest, IconButtonsCarryTheirColourEmoji) {
    // The middle of the sound button is the loudspeaker emoji, not the button's plain blue.
    ph::FontLibrary fonts;
    ph::SpriteAtlas atlas(fonts);
    std::string error;
    ASSERT_TRUE(atlas.add("plain", {{"size", {64, 64}}, {"shape", "circle"}, {"fill", "#2f7de1"}}, error)) << error;
    // Size, shape and fill repeat the plain recipe, so any difference between the two pictures
    // comes from the emoji layer.
    ASSERT_TRUE(atlas.add("icon", {{"size", {64, 64}}, {"shape", "circle"}, {"fill", "#2f7de1"},
                                   {"layers", {{{"text", "\U0001F50A"}, {"font", "emoji"}, {"height", 0.6}}}}},
                          error)) << error;
    const ph::Image& plain = atlas.image("plain");
    const ph::Image& icon = atlas.image("icon");
    int differing = 0;
    // This counts channel bytes, not pixels, so one pixel can add up to four. A byte has to differ
    // by more than 40 to count, which keeps slight differences in shade out of the total.
    for (size_t i = 0; i < plain.pixels.size(); ++i) differing += std::abs(int(plain.pixels[i]) - int(icon.pixels[i])) > 40;
    EXPECT_GT(differing, 200);
}

TEST(SpriteAtlasTest, BadRecipesAreRefusedWithTheReason) {
    struct Case {
        const char* recipe;
        const char* reason;
    };
    // Each recipe is paired with a fragment of the message it must produce. Matching a fragment
    // leaves the rest of the wording free to change, but rewording one of these parts breaks the
    // test.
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
    // All the cases used this one name in the same atlas, so a single refused recipe that was
    // stored anyway would show here.
    EXPECT_FALSE(atlas.has("bad"));
}

TEST(SpriteAtlasTest, EveryProblemOfAnEntryIsOneLineNamingTheFileTheEntryAndTheLayer) {
    const std::string file = testing::TempDir() + "/bad-atlas.json";
    {
        // The inner block closes the stream, which flushes the text to disk before the atlas reads
        // the file.
        std::ofstream out(file);
        out << R"({"sprites": {
            "good": {"shape": "circle"},
            "bad": {"shape": "circle", "inset": "wide",
                    "layers": [{"shape": "ring"}, {"shape": "blob", "gloss": "yes"}, {"text": "A", "size": [4, 4]}]}}})";
    }
    ph::FontLibrary fonts;
    ph::SpriteAtlas atlas(fonts);
    std::string error;
    // Loading succeeds although one entry is bad: the good entry is kept, the bad one is left out,
    // and its problems are collected in errors().
    ASSERT_TRUE(atlas.load(file, error)) << error;
    EXPECT_TRUE(atlas.has("good"));
    EXPECT_FALSE(atlas.has("bad"));
    // Layers are numbered from 1 and the file is named without its folder. The second layer has
    // both an unknown shape and a "gloss" that is text, yet one line is expected for it, about the
    // shape. The comparison is exact, so the order of the lines and the sorted list of shapes
    // count too.
    const std::vector<std::string> expected = {
        "bad-atlas.json: bad: \"inset\" is a number",
        "bad-atlas.json: bad: layer 2: \"shape\" is one of circle, drop, ellipse, heart, pill, polygon, rect, ring, "
        "rounded-rect, star, triangle",
        "bad-atlas.json: bad: layer 3: \"size\" belongs to the entry"};
    EXPECT_EQ(atlas.errors(), expected);
}

TEST(SpriteAtlasTest, ColoursReadAsHexOrLists) {
    ph::Color c;
    ASSERT_TRUE(ph::SpriteRecipe::parseColor("#ff8000", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // In the short form each digit is doubled: "#0f08" reads as 00, ff, 00, 88, so green is full
    // and alpha is 0x88 = 136 out of 255.
    ASSERT_TRUE(ph::SpriteRecipe::parseColor("#0f08", c));
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_NEAR(c.a, 136.0f / 255.0f, 1e-6f);
    // A list holds the channel values as they are, without dividing by 255.
    ASSERT_TRUE(ph::SpriteRecipe::parseColor(ph::Value::array({0.5, 0.25, 0}), c));
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FALSE(ph::SpriteRecipe::parseColor("ff8000", c));
    EXPECT_FALSE(ph::SpriteRecipe::parseColor("#ff80zz", c));
    // Every list entry here is a number, but 2 lies above the full channel value of 1, so the list
    // is refused, not clamped.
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
    // The scene loads with a known sprite and the name is changed afterwards, because an unknown
    // name in the scene itself would stop the load.
    g.component<ph::SpriteRenderer>("Sign")->sprite = "no-such-sprite";
    // Three frames draw the placeholder three times, which is what gives the count of one log line
    // below its meaning.
    g.step(3);
    const auto shot = ph::Screenshot::capture();
    ASSERT_TRUE(shot.has_value());
    const glm::u8vec4 c = shot->atScreen(270, 480);
    // Magenta means strong red and blue with almost no green. The limits are loose, so the exact
    // shade of the placeholder is not pinned.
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
        // The object, the field and the bad name must all stand in the same message; spread over
        // several errors they would not count.
        named |= text.find("Board") != std::string::npos && text.find("sprite") != std::string::npos &&
                 text.find("volume-btn-typo") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

// The pictures a recipe draws, pinned by a digest of their pixels: every shape, fill, shadow,
// outline, gloss and rotation (no text, so the digests do not hang on the font library).
uint64_t digest(const ph::Image& img) {
    // The starting value and the multiplier are part of the pinned numbers: changing either one
    // invalidates every digest in the table below.
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, so the order of the bytes matters as well
    // as their values. Overflow is intended: unsigned 64-bit arithmetic wraps round, with the same
    // result on every platform.
    for (uint8_t b : img.pixels) h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(SpriteAtlasTest, ShapesDrawTheSamePixelsAsBefore) {
    struct Case {
        const char* recipe;
        uint64_t digest;
    };
    // A digest tells that some byte changed, not which one or by how much. After a deliberate
    // change to the drawing, look at the new pictures before replacing the numbers here.
    const Case cases[] = {
        {R"({"size": [40, 30], "shape": "circle", "fill": "#2f7de1"})", 3684087660223065075ull},
        {R"({"size": [40, 30], "shape": "ellipse", "fill": {"bottom": "#ff0000", "top": "#00ff00"}})", 11690861182704902603ull},
        {R"({"size": [32, 32], "shape": "rect", "fill": {"left": "#000", "right": "#fff8"}, "rotation": 30})", 14886535065830051543ull},
        {R"({"size": [48, 24], "shape": "rounded-rect", "radius": 0.4, "fill": {"inner": "#fff", "outer": "#036"}})", 10884103139857425099ull},
        {R"({"size": [48, 24], "shape": "pill", "fill": "#e33", "gloss": 0.8, "outline": {"color": "#000", "width": 2}})", 9576511763723566315ull},
        {R"({"size": [40, 40], "shape": "star", "points": 6, "inner": 0.4, "roundness": 2, "fill": "#fc0"})", 6363947865227439683ull},
        {R"({"size": [40, 40], "shape": "ring", "thickness": 0.2, "fill": [0.2, 0.4, 0.6, 0.8], "opacity": 0.7})", 9772928173798919299ull},
        {R"({"size": [40, 40], "shape": "heart", "fill": "#e24",
             "shadow": {"color": "#0008", "offset": [2, -3], "blur": 3}})", 12189560153834230668ull},
        {R"({"size": [40, 40], "shape": "polygon", "sides": 7, "inset": 3, "fill": "#393"})", 6150360362728992387ull},
        {R"({"size": [40, 40], "shape": "triangle", "rect": [0.1, 0.2, 0.6, 0.7], "fill": "#339"})", 3943699333025589851ull},
        {R"({"size": [30, 50], "shape": "drop", "fill": "#3af", "border": 4})", 18025385798497343123ull},
        {R"({"size": [64, 64], "shape": "circle", "fill": "#fff",
             "layers": [{"shape": "star", "rect": [0.25, 0.25, 0.5, 0.5], "fill": "#f80", "rotation": -15},
                        {"shape": "ring", "fill": "#0008", "outline": {"color": "#fff", "width": 1.5}}]})", 438254171996763531ull},
    };
    ph::FontLibrary fonts;
    for (const Case& c : cases) {
        std::string error;
        // The recipe is parsed and drawn directly, without an atlas or a cache between them, so
        // the digest covers freshly drawn pixels. The fonts are passed because the call takes
        // them, even though no case here has text.
        auto recipe = ph::SpriteRecipe::parse(ph::Value::parse(c.recipe), 100.0f, error);
        ASSERT_TRUE(recipe.has_value()) << c.recipe << ": " << error;
        EXPECT_EQ(digest(recipe->rasterize(fonts)), c.digest) << c.recipe;
    }
}

}  // namespace
