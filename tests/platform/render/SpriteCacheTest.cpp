// Sprite pictures kept on disk: read back exactly, refused when damaged or of another size, the
// folders of other builds swept away, and the atlas reading them instead of drawing again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteCache.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    static ph::Image picture(int w, int h, uint8_t shade) {
        ph::Image img;
        img.width = w;
        img.height = h;
        img.pixels.assign(static_cast<size_t>(w * h * 4), shade);
        img.pixels[0] = 7;  // one pixel unlike the rest
        return img;
    }
    test::TempDir temp_{"ph-spritecache"};
    const std::string dir_ = temp_.path();
};

TEST_F(SpriteCacheTest, APictureComesBackOnlyAtItsOwnSize) {
    ph::SpriteCache cache(dir_);
    ASSERT_TRUE(cache.enabled());
    EXPECT_FALSE(cache.read(5, 3, 2)) << "nothing kept yet";
    cache.write(5, picture(3, 2, 200));
    const auto back = cache.read(5, 3, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, picture(3, 2, 200).pixels);
    EXPECT_FALSE(cache.read(5, 2, 3)) << "another size is another picture";
    EXPECT_FALSE(cache.read(6, 3, 2));
    // A second cache object of the same program finds the same folder.
    EXPECT_TRUE(ph::SpriteCache(dir_).read(5, 3, 2));
}

TEST_F(SpriteCacheTest, ADamagedFileIsRefused) {
    ph::SpriteCache cache(dir_);
    cache.write(9, picture(4, 4, 10));
    const fs::path file = fs::path(cache.folder()) / "0000000000000009.rgba";
    ASSERT_TRUE(fs::exists(file));
    const auto size = fs::file_size(file);
    fs::resize_file(file, size - 1);
    EXPECT_FALSE(cache.read(9, 4, 4)) << "cut short";
    fs::resize_file(file, size + 1);
    EXPECT_FALSE(cache.read(9, 4, 4)) << "something after the picture";
    std::ofstream(file, std::ios::trunc) << "not a picture";
    EXPECT_FALSE(cache.read(9, 4, 4));
    EXPECT_FALSE(ph::SpriteCache().read(9, 4, 4)) << "no folder, no cache";
}

TEST_F(SpriteCacheTest, TheFirstWriteSweepsTheFoldersOfOtherBuilds) {
    fs::create_directories(dir_ + "/sprites-0123456789abcdef");
    std::ofstream(dir_ + "/sprites-0123456789abcdef/old.rgba") << "old";
    std::ofstream(dir_ + "/sounds-keep.bin") << "not a sprite folder";
    ph::SpriteCache cache(dir_);
    cache.write(1, picture(1, 1, 1));
    EXPECT_FALSE(fs::exists(dir_ + "/sprites-0123456789abcdef"));
    EXPECT_TRUE(fs::exists(dir_ + "/sounds-keep.bin"));
    EXPECT_TRUE(fs::exists(cache.folder()));
}

TEST_F(SpriteCacheTest, TheAtlasReadsAKeptPictureInsteadOfDrawing) {
    const ph::Value recipe = {{"size", {8, 4}}, {"shape", "rect"}, {"fill", "#2f7de1"}};
    ph::FontLibrary fonts;
    std::string error;
    ph::SpriteAtlas drawn(fonts);
    drawn.setCache(ph::SpriteCache(dir_));
    ASSERT_TRUE(drawn.add("box", recipe, error)) << error;
    const ph::Image first = drawn.image("box");
    // What the cache holds under the recipe's key is what a later atlas shows: put a picture of
    // our own there to tell reading from drawing.
    ph::SpriteCache(dir_).write(ph::SpriteCache::keyOf(recipe.dump()), picture(8, 4, 99));
    ph::SpriteAtlas later(fonts);
    later.setCache(ph::SpriteCache(dir_));
    ASSERT_TRUE(later.add("box", recipe, error)) << error;
    EXPECT_EQ(later.image("box").pixels, picture(8, 4, 99).pixels);
    // Forgotten pictures come back the same.
    drawn.forgetImage("box");
    ph::SpriteAtlas uncached(fonts);
    ASSERT_TRUE(uncached.add("box", recipe, error));
    EXPECT_EQ(uncached.image("box").pixels, first.pixels);
}

// Sprites of one size read from an atlas file each keep a picture of their own: a second start
// shows every sprite as it was drawn, not one picture for all.
TEST_F(SpriteCacheTest, EverySpriteOfAnAtlasFileComesBackAsItself) {
    const std::string file = dir_ + "/atlas.json";
    std::ofstream(file) << R"({"sprites": {
        "red": {"size": [8, 8], "shape": "rect", "fill": "#e02020"},
        "blue": {"size": [8, 8], "shape": "rect", "fill": "#2040e0"},
        "dot": {"size": [8, 8], "shape": "circle", "fill": "#20e040"}}})";
    ph::FontLibrary fonts;
    std::string error;
    ph::SpriteAtlas uncached(fonts);
    ASSERT_TRUE(uncached.load(file, error)) << error;
    for (int start = 0; start < 2; ++start) {  // the first start writes the pictures, the second reads them
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        ph::SpriteAtlas atlas(fonts);
        atlas.setCache(ph::SpriteCache(dir_ + "/cache"));
        ASSERT_TRUE(atlas.load(file, error)) << error;
        for (const char* name : {"red", "blue", "dot"}) EXPECT_EQ(atlas.image(name).pixels, uncached.image(name).pixels) << name;
    }
}

}  // namespace
