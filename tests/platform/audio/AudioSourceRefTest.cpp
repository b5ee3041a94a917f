// Sound fields in content: which AudioSource of an object a behaviour names, and clips by name.
#include <gtest/gtest.h>

#include "platform/audio/AudioSourceRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentLoader.h"
#include "support/AudioSupport.h"
#include "support/TestGame.h"

namespace {

// A behaviour with one field for each way content can name a sound: references to sources, a
// single clip and a list of clips. The names given in fields() are the keys that scenes use, and
// they come back in the load errors.
struct SoundUser : ph::Behaviour {
    ph::AudioSourceRef first, second, music, none;
    ph::AudioClipPtr clip;
    std::vector<ph::AudioClipPtr> clips;
    void fields(ph::Fields& f) override {
        f("first", first)("second", second)("music", music)("none", none)("clip", clip)("clips", clips);
    }
};

class AudioSourceRefTest : public ::testing::Test {
protected:
    // The type and the clips have to be registered before a test builds a scene, since the scene
    // refers to them by name.
    void SetUp() override {
        ph::ComponentRegistry::global().add<SoundUser>("SoundUser");
        test::addClip("beep", test::sine(880.0, 0.1));
        test::addClip("boop", test::sine(440.0, 0.1));
    }
    // "Sound" carries two sources: index 0 has neither name nor clip, and index 1 is named "music"
    // and plays "boop". "Plain" has no source at all, for the error cases.
    static ph::Value scene(const ph::Value& userFields) {
        return {{"objects",
                 {{{"name", "Sound"},
                   {"components",
                    {{{"type", "AudioSource"}},
                     {{"type", "AudioSource"}, {"fields", {{"name", "music"}, {"clip", "boop"}}}}}}},
                  {{"name", "Plain"}},
                  {{"name", "User"}, {"components", {{{"type", "SoundUser"}, {"fields", userFields}}}}}}}};
    }
    // Builds the scene with a loader of its own, so the errors returned come from this one build.
    // The file name passed in is what the messages start with.
    std::vector<std::string> errorsOf(const ph::Value& userFields) {
        ph::ContentLoader loader(g.engine().content());
        loader.buildSceneFrom(scene(userFields), "bad.json");
        return loader.errors();
    }
    test::TestGame g;
};

TEST_F(AudioSourceRefTest, APathNamesTheFirstSourceAndIndexOrNamePickAnother) {
    g.loadScene(scene({{"first", "Sound"},
                       {"second", {{"object", "Sound"}, {"index", 1}}},
                       {"music", {{"object", "Sound"}, {"name", "music"}}},
                       {"none", nullptr},
                       {"clip", "beep"},
                       {"clips", {"beep", "boop"}}}));
    auto* u = g.component<SoundUser>("User");
    // The sources come in the order the scene lists them, so the index in content matches the
    // index here. Index 1 and the name "music" lead to the same source.
    const auto sources = g.find("Sound")->getComponents<ph::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(u->first.get(), sources[0]);
    EXPECT_EQ(u->second.get(), sources[1]);
    EXPECT_EQ(u->music.get(), sources[1]);
    EXPECT_FALSE(u->none);
    ASSERT_TRUE(u->clip);
    EXPECT_EQ(u->clip->name(), "beep");
    ASSERT_EQ(u->clips.size(), 2u);
    EXPECT_EQ(u->clips[1]->name(), "boop");
    EXPECT_EQ(sources[1]->clip()->name(), "boop");
}

TEST_F(AudioSourceRefTest, ACopyOfAnObjectKeepsItsSoundsAndPointsAtItsOwnSources) {
    g.loadScene(scene({{"first", "Sound"}, {"clip", "beep"}}));
    ph::GameObject* sound = g.find("Sound");
    auto* recorded = sound->getComponents<ph::AudioSource>()[1];
    // This clip is made directly and not added with addClip(), so a copy cannot find it again by
    // the name "microphone". The copied source has to hold the very same clip object, which the
    // comparison below checks.
    recorded->setClip(ph::AudioClip::fromSamples("microphone", test::sine(300.0, 0.1), 1, 44100));
    ph::ContentLoader loader(g.engine().content());
    auto copy = loader.cloneTree(*sound);
    ASSERT_TRUE(loader.errors().empty()) << loader.errors().front();
    const auto copied = copy->getComponents<ph::AudioSource>();
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[1]->clip(), recorded->clip()) << "a clip outside the bank (a recording) survives the copy";
    EXPECT_EQ(copied[1]->sourceName(), "music");
}

TEST_F(AudioSourceRefTest, BadSoundFieldsAreLoadErrorsThatSayWhere) {
    struct Case {
        ph::Value fields;
        std::string error;
    };
    // Each message runs file, object, field, reason. With two sources the valid indexes are 0 and
    // 1, so 2 is the first one out of range.
    const std::vector<Case> cases = {
        {{{"clip", "nope"}}, "bad.json: User: clip: unknown sound \"nope\""},
        {{{"clips", {"beep", "nope"}}}, "bad.json: User: clips: unknown sound \"nope\""},
        {{{"clip", 3}}, "bad.json: User: clip: expected the name of a sound"},
        {{{"first", "Plain"}}, "bad.json: User: first: object Plain has no AudioSource"},
        {{{"first", "Nowhere"}}, "bad.json: User: first: path \"Nowhere\" resolves to nothing"},
        {{{"second", {{"object", "Sound"}, {"index", 2}}}}, "bad.json: User: second: object Sound has 2 AudioSource(s), no index 2"},
        {{{"music", {{"object", "Sound"}, {"name", "drums"}}}}, "bad.json: User: music: object Sound has no AudioSource named \"drums\""},
        {{{"music", {{"object", "Sound"}, {"name", "music"}, {"index", 1}}}}, "bad.json: User: music: give \"index\" or \"name\", not both"},
        {{{"music", {{"path", "Sound"}}}}, "bad.json: User: music: an audio source is PATH or"},
    };
    for (const Case& c : cases) {
        const auto errors = errorsOf(c.fields);
        // Exactly one error is expected: in the list of "beep" and "nope", the good entry adds
        // none.
        ASSERT_EQ(errors.size(), 1u) << c.fields.dump();
        // rfind() with position 0 can match only at the start, so this is a prefix test. It lets a
        // case give just the beginning of a long message, as the last one does.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

TEST_F(AudioSourceRefTest, AnUnknownClipOnASourceIsALoadError) {
    ph::ContentLoader loader(g.engine().content());
    // Here the bad name sits on an AudioSource's own "clip" field, and the whole message is
    // compared, including the hint about where sounds are listed.
    loader.buildSceneFrom(test::speakerScene({{"clip", "snorring"}}), "room.json");
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_EQ(loader.errors()[0], "room.json: Speaker: clip: unknown sound \"snorring\" (see assets/sounds.json)");
}

}  // namespace
