// The rendered sound bank kept on disk: what is read back is what was written, a damaged or
// foreign file is refused, and a bank loaded again from the cache sounds the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundCache.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class SoundCacheTest : public ::testing::Test {
protected:

    static std::map<std::string, ph::AudioClipPtr> twoClips() {
        std::vector<float> mono(1001), stereo(64);
        for (size_t i = 0; i < mono.size(); ++i) mono[i] = float(i) / 1001.0f - 0.5f;
        for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = i % 2 ? 0.25f : -0.75f;
        return {{"beep", ph::AudioClip::fromSamples("beep", mono, 1, 44100)},
                {"two-sided", ph::AudioClip::fromSamples("two-sided", stereo, 2, 22050)}};
    }
    static bool same(const ph::AudioClip& a, const ph::AudioClip& b) {
        return a.name() == b.name() && a.channels() == b.channels() && a.frequency() == b.frequency() &&
               a.samples() == b.samples() && std::equal(a.data().begin(), a.data().end(), b.data().begin(), b.data().end());
    }
    test::TempDir temp_{"ph-soundcache"};
    const std::string dir_ = temp_.path();
};

TEST_F(SoundCacheTest, ClipsComeBackAsTheyWereWritten) {
    const ph::SoundCache cache(dir_);
    const auto clips = twoClips();
    std::string error;
    ASSERT_TRUE(cache.write(42, clips, error)) << error;
    std::map<std::string, ph::AudioClipPtr> back;
    ASSERT_TRUE(cache.read(42, back));
    ASSERT_EQ(back.size(), 2u);
    for (auto& [name, clip] : clips) EXPECT_TRUE(same(*clip, *back.at(name))) << name;
    // The clips keep their samples readable after the cache object and the file are gone.
    fs::remove(cache.pathFor(42));
    EXPECT_FLOAT_EQ(back.at("beep")->data()[1000], 1000.0f / 1001.0f - 0.5f);
}

TEST_F(SoundCacheTest, ADamagedOrForeignFileIsRefused) {
    const ph::SoundCache cache(dir_);
    std::string error;
    ASSERT_TRUE(cache.write(7, twoClips(), error)) << error;
    const std::string path = cache.pathFor(7);
    const auto fullSize = fs::file_size(path);
    std::map<std::string, ph::AudioClipPtr> out = {{"kept", twoClips().at("beep")}};
    EXPECT_FALSE(cache.read(8, out)) << "no file for another key";
    // A file copied under another key's name carries its own key inside.
    fs::copy_file(path, cache.pathFor(8));
    EXPECT_FALSE(cache.read(8, out));
    // Cut short: the last clip's samples run past the end.
    fs::resize_file(path, fullSize - 4);
    EXPECT_FALSE(cache.read(7, out));
    // Not a sound file at all.
    std::ofstream(path, std::ios::trunc) << "{\"sounds\": {}}";
    EXPECT_FALSE(cache.read(7, out));
    EXPECT_EQ(out.size(), 1u) << "a refused file leaves what was there";
    EXPECT_FALSE(ph::SoundCache("").read(7, out)) << "no folder, no cache";
}

TEST_F(SoundCacheTest, WritingAKeyRemovesTheFilesOfOtherKeys) {
    const ph::SoundCache cache(dir_);
    std::string error;
    ASSERT_TRUE(cache.write(1, twoClips(), error));
    std::ofstream(dir_ + "/settings.json") << "{}";  // not ours to remove
    ASSERT_TRUE(cache.write(2, twoClips(), error));
    EXPECT_FALSE(fs::exists(cache.pathFor(1)));
    EXPECT_TRUE(fs::exists(cache.pathFor(2)));
    EXPECT_TRUE(fs::exists(dir_ + "/settings.json"));
    EXPECT_EQ(cache.pathFor(2), dir_ + "/sounds-0000000000000002.bin");
}

TEST_F(SoundCacheTest, TheKeyFollowsTheSoundsText) {
    EXPECT_EQ(ph::SoundCache::keyOf("{\"sounds\": {}}"), ph::SoundCache::keyOf("{\"sounds\": {}}"));
    EXPECT_NE(ph::SoundCache::keyOf("{\"sounds\": {}}"), ph::SoundCache::keyOf("{\"sounds\": {} }"));
}

TEST_F(SoundCacheTest, ABankLoadedAgainReadsTheCacheAndSoundsTheSame) {
    const std::string text =
        R"({"sounds": {"hat": {"length": 0.07, "peak": 0.35, "layers": [{"type": "noise",
            "filter": {"type": "highpass", "freq": 7500}, "envelope": {"attack": 0.0005, "decay": 0.06}}]}}})";
    // Two paths with the same text: the second load misses the process's own copy and finds the disk's.
    for (const char* name : {"/a.json", "/b.json"}) std::ofstream(dir_ + name) << text;
    ph::SoundBank first, second;
    first.setCacheDir(dir_ + "/cache");
    second.setCacheDir(dir_ + "/cache");
    std::string error;
    ASSERT_TRUE(first.load(dir_ + "/a.json", error)) << error;
    EXPECT_FALSE(first.loadedFromCache());
    EXPECT_GT(first.renderSeconds(), 0.0);
    EXPECT_TRUE(fs::exists(ph::SoundCache(dir_ + "/cache").pathFor(ph::SoundCache::keyOf(text))));
    ASSERT_TRUE(second.load(dir_ + "/b.json", error)) << error;
    EXPECT_TRUE(second.loadedFromCache());
    EXPECT_EQ(second.renderSeconds(), 0.0);
    ASSERT_TRUE(second.clip("hat"));
    EXPECT_TRUE(same(*first.clip("hat"), *second.clip("hat")));
}

}  // namespace
