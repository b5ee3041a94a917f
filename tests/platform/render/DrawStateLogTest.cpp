// The log of draw states: each distinct state once, kept in a file between runs (damaged lines
// dropped, nothing written when nothing is new), and noted from the GL as a room draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/DrawStateLog.h"
#include "platform/render/Gl.h"
#include "RenderTestScenes.h"

namespace {

namespace fs = std::filesystem;

// Exercises the list of draw states by adding to it directly, by saving and loading it, and by
// letting a running game or plain GL calls fill it. The first two tests need no game, as the log
// works alone on states built by hand. The other two take the running game's log, which notes
// draws only after recordFrames and for that many frames. Two states are the same only if they
// compare equal, and the list keeps the order in which they were added.
ph::DrawState meshState(int lights, bool blend) {
    ph::DrawState s;
    s.program = "mesh" + std::to_string(lights);
    s.target = 2;
    s.blend = blend;
    return s;
}

// The process id in the name keeps test runs side by side apart. The folder is cleared before use
// too, in case an earlier run ended without its destructor.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("pethouse-drawstates-" + std::to_string(::getpid()));
    TempFolder() { fs::remove_all(path); }
    ~TempFolder() { fs::remove_all(path); }
};

TEST(DrawStateLogTest, KeepsEachStateOnceUpToTheMost) {
    ph::DrawStateLog log;
    EXPECT_TRUE(log.add(meshState(1, false)));
    EXPECT_FALSE(log.add(meshState(1, false)));
    EXPECT_TRUE(log.add(meshState(1, true)));
    EXPECT_EQ(log.states().size(), 2u);
    // The loop ends only when the list is full, so i must keep giving new states. Program and mask
    // together repeat after 5 * 16 = 80 steps, and the target then moves on by one: i = 80 has the
    // program and mask of i = 0 but target 1.
    for (int i = 0; log.states().size() < ph::DrawStateLog::kMostStates; ++i) {
        ph::DrawState s = meshState(i % 5, false);
        s.colorMask = i % 16;
        s.target = i / 80;
        log.add(s);
    }
    // No state in the list blends with mesh0, so the refusal comes from the limit and not from a
    // repeat.
    ph::DrawState beyond = meshState(0, true);
    beyond.depthFunc = GL_ALWAYS;
    EXPECT_FALSE(log.add(beyond)) << "a list that long is cut";
}

TEST(DrawStateLogTest, FileKeepsTheListAndDropsDamagedLines) {
    TempFolder dir;
    // Neither the temporary folder nor its subfolder exists yet, so save has to create them.
    const std::string path = (dir.path / "cache" / "draw-states.jsonl").string();
    {
        ph::DrawStateLog log;
        log.load(path);  // none yet
        EXPECT_TRUE(log.states().empty());
        log.add(meshState(2, false));
        log.add(meshState(2, true));
        ASSERT_TRUE(log.save(path));
    }
    {
        // The stream lives in its own block so that it is flushed and closed before the file is
        // loaded again.
        std::ofstream out(path, std::ios::app);
        out << "{\"program\": \"mesh9\"}\nnot json at all\n" << meshState(2, false).toValue().dump() << "\n";
    }
    ph::DrawStateLog again;
    again.load(path);
    ASSERT_EQ(again.states().size(), 2u) << "the damaged lines and the repeated state are dropped";
    EXPECT_EQ(again.states()[0], meshState(2, false));
    EXPECT_EQ(again.states()[1], meshState(2, true));
    // Nothing new: the file is not written again.
    fs::remove(path);
    // With the file removed, a write would bring it back. Having nothing to save still counts as
    // success.
    EXPECT_TRUE(again.save(path));
    EXPECT_FALSE(fs::exists(path));
    again.add(meshState(3, false));
    EXPECT_TRUE(again.save(path));
    ph::DrawStateLog third;
    third.load(path);
    // One new state makes save write the whole list, so the two older states are back in the file
    // as well.
    EXPECT_EQ(third.states().size(), 3u);
}

TEST(DrawStateLogTest, NotesWhatARoomDrawsOnlyWhileRecording) {
    test::TestGame g(rendertest::drawn());
    ph::DrawStateLog* log = ph::DrawStateLog::current();
    ASSERT_NE(log, nullptr) << "the render service keeps a log";
    const ph::Value scene = {{"objects",
                              {rendertest::cameraObject(), rendertest::meshObject("Box", "cube", {1, 0, 0}, "Standard", {0, 0, 0}),
                               rendertest::meshObject("Glass", "sphere", {0, 0, 1, 0.5}, "Transparent/Diffuse", {1, 0, -1})}}};
    g.loadScene(scene);
    g.step(3);
    EXPECT_TRUE(log->states().empty()) << "no cache folder: the game records nothing by itself";
    // The scene anew: its first frames draw all of it (later ones may show a kept picture).
    g.loadScene(scene);
    // Recording has to start before the step that draws the new scene, or its first frames would
    // go unnoted.
    log->recordFrames(10);
    g.step(10);
    EXPECT_FALSE(log->isRecording());
    const std::vector<ph::DrawState> seen = log->states();
    // Looks for one state that meets all the conditions together; rfind with position 0 tests how
    // the program's name starts.
    auto has = [&](auto what) { return std::any_of(seen.begin(), seen.end(), what); };
    EXPECT_TRUE(has([](const ph::DrawState& s) { return s.program.rfind("mesh", 0) == 0 && !s.blend && s.depthMask; }))
        << "the solid box";
    EXPECT_TRUE(has([](const ph::DrawState& s) { return s.program.rfind("mesh", 0) == 0 && s.blend && !s.depthMask; }))
        << "the see-through ball";
    g.step(5);
    EXPECT_EQ(log->states().size(), seen.size()) << "nothing noted once the frames are over";
}

TEST(DrawStateLogTest, ReadsTheStateAndTextureKindFromTheGl) {
    test::TestGame g(rendertest::drawn());
    ph::DrawStateLog& log = *ph::DrawStateLog::current();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    // Red, green and blue are the bits 1, 2 and 4, so the mask reads 7 with alpha off.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 6, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    // A sampler object bound to the unit would override the texture's own filter and wrap
    // settings.
    glBindSampler(0, 0);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    // GL knows the program only as a number, so the log is told which name belongs to the current
    // one.
    log.nameProgram(static_cast<unsigned>(program), "sprite");
    const ph::DrawState s = log.readState();
    EXPECT_EQ(s.program, "sprite");
    EXPECT_TRUE(s.blend);
    EXPECT_EQ(s.blendSrcRgb, GL_SRC_ALPHA);
    EXPECT_EQ(s.blendDstRgb, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(s.blendDstAlpha, GL_ONE);
    EXPECT_FALSE(s.depthMask);
    EXPECT_EQ(s.colorMask, 7);
    EXPECT_EQ(s.textures[0].format, GL_RGBA8);
    EXPECT_FALSE(s.textures[0].potWidth) << "6 is no power of two";
    EXPECT_TRUE(s.textures[0].potHeight);
    EXPECT_FALSE(s.textures[0].mipmaps);
    EXPECT_EQ(s.textures[0].minFilter, GL_NEAREST);
    EXPECT_EQ(s.textures[0].wrapS, GL_REPEAT);
    EXPECT_EQ(s.textures[1].format, 0) << "the sprite program reads one texture";
    glDeleteTextures(1, &texture);
    // GL state lasts until it is changed, so the masks and blending are put back before the game
    // closes.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace
