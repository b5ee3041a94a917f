// Sprite pictures drawn into the disk cache on a thread of their own: exactly the atlas's
// pictures, the same pixels the main thread draws, in the order a child will see them; the main
// thread asking meanwhile still gets the right picture; stopping leaves only whole files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteWarmer.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

// Every kind of layer: words (one outlined), an emoji, gradients, a shadow, a star.
constexpr const char* kAtlas = R"({"sprites": {
    "word": {"size": [64, 24], "text": "Bath", "font": "bold", "color": "#ffffff", "height": 0.8,
             "outline": {"color": "#203040", "width": 2}},
    "label": {"size": [48, 16], "text": "Play", "font": "sans", "color": "#102030"},
    "icon": {"size": [40, 40], "text": "🛁", "font": "emoji", "height": 0.8},
    "panel": {"size": [48, 32], "shape": "rounded-rect", "fill": {"bottom": "#ffd0e0", "top": "#ffffff"},
              "shadow": {"color": "#00000060", "offset": [0, -2], "blur": 3}},
    "star": {"size": [32, 32], "shape": "star", "fill": {"inner": "#ffe060", "outer": "#ffa020"}, "gloss": 0.5},
    "button": {"size": [40, 40], "layers": [{"shape": "circle", "fill": "#3080f0"},
                                            {"text": "🛏", "font": "emoji", "height": 0.6}]}}})";

class SpriteWarmerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir_ + "/atlas.json") << kAtlas;
        std::string error;
        ASSERT_TRUE(atlas_.load(dir_ + "/atlas.json", error)) << error;
        ASSERT_TRUE(atlas_.errors().empty()) << atlas_.errors().front();
        atlas_.setCache(ph::SpriteCache(dir_ + "/cache"));
    }

    // The pictures the main thread draws itself, with no cache at all.
    ph::Image drawnHere(const std::string& name) { return atlas_.recipe(name)->rasterize(fonts_); }

    [[nodiscard]] std::set<std::string> filesInCache() const {
        std::set<std::string> files;
        std::error_code ec;
        for (auto& f : fs::directory_iterator(ph::SpriteCache(dir_ + "/cache").folder(), ec))
            files.insert(f.path().filename().string());
        return files;
    }
    [[nodiscard]] static std::string fileOf(uint64_t key) {
        char s[24];
        std::snprintf(s, sizeof s, "%016llx.rgba", static_cast<unsigned long long>(key));
        return s;
    }
    // Every file is a whole picture of an atlas entry, and no half-written one is left.
    void expectOnlyWholePictures() {
        ph::SpriteCache cache(dir_ + "/cache");
        std::set<std::string> known;
        for (const ph::SpriteWarmJob& j : jobs_) known.insert(fileOf(j.key));
        for (const std::string& f : filesInCache()) {
            EXPECT_TRUE(known.count(f)) << "not an atlas picture (half written?): " << f;
        }
        for (const ph::SpriteWarmJob& j : jobs_)
            if (filesInCache().count(fileOf(j.key))) {
                const auto kept = cache.read(j.key, j.recipe.size.x, j.recipe.size.y);
                ASSERT_TRUE(kept) << j.name << " is damaged";
                EXPECT_EQ(kept->pixels, drawnHere(j.name).pixels) << j.name;
            }
    }

    test::TempDir temp_{"ph-spritewarmer"};
    const std::string dir_ = temp_.path();
    ph::FontLibrary fonts_;
    ph::SpriteAtlas atlas_{fonts_};
    std::vector<ph::SpriteWarmJob> jobs_ = {};
};

TEST_F(SpriteWarmerTest, FillsAnEmptyCacheWithExactlyTheAtlasPicturesAsTheMainThreadDrawsThem) {
    jobs_ = atlas_.warmingJobs();
    ASSERT_EQ(jobs_.size(), atlas_.names().size());
    ph::SpriteWarmer warmer;
    warmer.start(jobs_, atlas_.cacheForWarming());
    warmer.finish();
    EXPECT_FALSE(warmer.running());
    EXPECT_EQ(warmer.progress().drawn, jobs_.size());
    EXPECT_EQ(warmer.progress().failed, 0u);
    std::set<std::string> expected;
    for (const ph::SpriteWarmJob& j : jobs_) expected.insert(fileOf(j.key));
    EXPECT_EQ(filesInCache(), expected);
    expectOnlyWholePictures();
    // A second run finds them all there and draws nothing.
    warmer.start(jobs_, atlas_.cacheForWarming());
    warmer.finish();
    EXPECT_EQ(warmer.progress().drawn, 0u);
    EXPECT_EQ(warmer.progress().skipped, jobs_.size());
}

TEST_F(SpriteWarmerTest, ASpriteAskedForWhileTheWorkerRunsIsTheRightPicture) {
    jobs_ = atlas_.warmingJobs();
    std::vector<std::pair<std::string, ph::Image>> expected;
    for (const std::string& name : atlas_.names()) expected.emplace_back(name, drawnHere(name));
    ph::SpriteWarmer warmer;
    atlas_.setWarmer(&warmer);
    warmer.start(jobs_, atlas_.cacheForWarming());
    // From the other end, so that both threads draw (words and emoji on both at once).
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        EXPECT_EQ(atlas_.image(it->first).pixels, it->second.pixels) << it->first;
    warmer.finish();
    atlas_.setWarmer(nullptr);
    const ph::SpriteWarmer::Progress p = warmer.progress();
    EXPECT_EQ(p.drawn + p.skipped, jobs_.size());
    EXPECT_EQ(p.failed, 0u);
    EXPECT_EQ(filesInCache().size(), jobs_.size());
    expectOnlyWholePictures();
    // A later start reads them back as they were drawn.
    ph::SpriteAtlas later(fonts_);
    std::string error;
    ASSERT_TRUE(later.load(dir_ + "/atlas.json", error));
    later.setCache(ph::SpriteCache(dir_ + "/cache"));
    for (auto& [name, picture] : expected) EXPECT_EQ(later.image(name).pixels, picture.pixels) << name;
}

TEST_F(SpriteWarmerTest, APictureTheMainThreadClaimedIsLeftToIt) {
    jobs_ = atlas_.warmingJobs();
    ph::SpriteWarmer warmer;
    const auto star = std::find_if(jobs_.begin(), jobs_.end(), [](auto& j) { return j.name == "star"; });
    ASSERT_NE(star, jobs_.end());
    warmer.claim(star->key);
    warmer.start(jobs_, atlas_.cacheForWarming());
    warmer.finish();
    EXPECT_EQ(warmer.progress().skipped, 1u);
    EXPECT_EQ(warmer.progress().drawn, jobs_.size() - 1);
    EXPECT_FALSE(filesInCache().count(fileOf(star->key)));
}

TEST_F(SpriteWarmerTest, StoppingMidWayLeavesOnlyWholePicturesAndJoins) {
    jobs_ = atlas_.warmingJobs();
    {
        ph::SpriteWarmer warmer;
        // Asked to stop after its second picture, from its own thread: it draws no third.
        warmer.setAfterEachJob([&warmer](const ph::SpriteWarmJob&, const ph::SpriteWarmer::Progress& p) {
            if (p.drawn == 2) warmer.requestStop();
        });
        warmer.start(jobs_, atlas_.cacheForWarming());
        warmer.finish();
        EXPECT_EQ(warmer.progress().drawn, 2u);
        EXPECT_EQ(filesInCache().size(), 2u);
        expectOnlyWholePictures();
    }
    {
        // Stopped from the main thread at once, and again dropped while running: both join.
        ph::SpriteWarmer warmer;
        warmer.start(jobs_, atlas_.cacheForWarming());
        warmer.stop();
        EXPECT_FALSE(warmer.running());
        EXPECT_LT(warmer.progress().drawn, jobs_.size());
        warmer.start(jobs_, atlas_.cacheForWarming());
    }
    expectOnlyWholePictures();
}

TEST_F(SpriteWarmerTest, ABadOrUnknownEntryDoesNotStopTheWorker) {
    jobs_ = atlas_.warmingJobs();
    std::vector<ph::SpriteWarmJob> jobs = jobs_;
    ph::SpriteWarmJob empty{"empty", 77, *atlas_.recipe("panel")};
    empty.recipe.size = {0, 0};  // draws nothing: nothing to keep
    jobs.insert(jobs.begin(), empty);
    ph::SpriteWarmer::Order order;
    order.sceneWords = {"no-such-sprite", "../../etc/passwd", "NoSuchRoom", "empty"};
    order.scenesDir = dir_;
    ph::SpriteWarmer warmer;
    warmer.start(jobs, atlas_.cacheForWarming(), order);
    warmer.finish();
    EXPECT_EQ(warmer.progress().failed, 1u);
    EXPECT_EQ(warmer.progress().drawn, jobs_.size());
    EXPECT_EQ(filesInCache().size(), jobs_.size());
}

TEST_F(SpriteWarmerTest, TheSceneOnScreenComesFirstThenTheRoomsItLeadsToThenTheRest) {
    jobs_ = atlas_.warmingJobs();  // atlas order: button, icon, label, panel, star, word
    fs::create_directories(dir_ + "/scenes");
    std::ofstream(dir_ + "/scenes/BathRoom.json") << R"({"objects": [{"sprite": "word"}, {"icon": "panel"}]})";
    std::ofstream(dir_ + "/scenes/Broken.json") << "{not json";
    const ph::Value onScreen = {{"objects", {{{"sprite", "star"}}, {{"goTo", "Broken"}}, {{"goTo", "BathRoom"}}}},
                                {"title", "star"}};
    ph::SpriteWarmer::Order order;
    order.sceneWords = ph::SpriteWarmer::wordsOf(onScreen);
    order.scenesDir = dir_ + "/scenes";
    std::vector<std::string> seen;
    ph::SpriteWarmer warmer;
    warmer.setAfterEachJob([&seen](const ph::SpriteWarmJob& j, const ph::SpriteWarmer::Progress&) { seen.push_back(j.name); });
    warmer.start(jobs_, atlas_.cacheForWarming(), order);
    warmer.finish();
    EXPECT_EQ(seen, (std::vector<std::string>{"star", "word", "panel", "button", "icon", "label"}));
}

// Asked for in a headless game and the game ended at once: shutdown joins the thread, and the
// folder holds only whole pictures of the game's atlas.
TEST_F(SpriteWarmerTest, AGameEndingWhileItWarmsLeavesOnlyWholePictures) {
    const std::string cacheDir = dir_ + "/game-cache";
    std::string folder;
    std::vector<ph::SpriteWarmJob> gameJobs;
    {
        test::TestGame::Options o;
        o.extra.cacheDir = cacheDir;
        test::TestGame game(o);
        ph::RenderService* render = ph::service<ph::RenderService>();
        ASSERT_NE(render, nullptr);
        gameJobs = render->atlas().warmingJobs();
        ASSERT_GT(gameJobs.size(), 100u);
        render->warmSprites();
        game.step(2);
    }
    ph::SpriteCache cache(cacheDir);
    std::error_code ec;
    for (auto& f : fs::directory_iterator(cache.folder(), ec)) {
        const std::string name = f.path().filename().string();
        const auto job = std::find_if(gameJobs.begin(), gameJobs.end(), [&](auto& j) { return fileOf(j.key) == name; });
        ASSERT_NE(job, gameJobs.end()) << "not a whole picture: " << name;
        EXPECT_TRUE(cache.read(job->key, job->recipe.size.x, job->recipe.size.y)) << job->name;
    }
}

}  // namespace
