// Priming: what is drawn ahead of a room is what the room then draws (the same program and
// state, the same kinds of target and texture, so the driver builds the same shader variants),
// nothing is drawn twice, and the frame's GL state is left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/render/DrawStateLog.h"
#include "platform/render/DrawStatePrimer.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderService.h"
#include "RenderTestScenes.h"

namespace {

namespace fs = std::filesystem;

// Draws recorded states ahead of time through the primer and checks, with the draw state log as
// witness, that these draws match what a room really draws. The list comes from a recorded room,
// from states built by hand, or from the cache file an earlier game left behind. The primer
// remembers what it has primed, so a second call with the same list does only what was left. It
// works inside a live game with a GL context, and release() is called while that game still
// exists.
bool contains(const std::vector<ph::DrawState>& list, const ph::DrawState& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// The states a room of the game draws in its first frames (its still picture included).
std::vector<ph::DrawState> statesOfRoom(const char* room) {
    // The list is returned by value, so the copy is made before the game it came from is
    // destroyed.
    test::TestGame::Options o = rendertest::drawn();
    o.realAssets = true;
    test::TestGame g(o);
    g.loadScene(room);
    ph::DrawStateLog& log = *ph::DrawStateLog::current();
    log.recordFrames(40);
    g.step(40);
    return log.states();
}

TEST(DrawStatePrimerTest, PrimedDrawsMeetTheStatesTheRoomDrew) {
    const std::vector<ph::DrawState> room = statesOfRoom("BedRoom");
    auto count = [&](const char* prefix) {
        return std::count_if(room.begin(), room.end(), [&](const ph::DrawState& s) { return s.program.rfind(prefix, 0) == 0; });
    };
    // These three guard the comparison below: a kind of program missing from the room would
    // otherwise pass without being tested.
    ASSERT_GT(count("mesh"), 0);
    ASSERT_GT(count("sprite"), 0);
    ASSERT_GT(count("resolve"), 0) << "the bedroom's still picture is smoothed";

    // A new start: nothing drawn yet. The primer's draws, noted as a room's would be, are the room's.
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects", {rendertest::cameraObject()}}});
    ph::DrawStateLog& log = *ph::DrawStateLog::current();
    // No step follows, so whatever is noted from here on was drawn by the primer.
    log.recordFrames(1);
    ph::DrawStatePrimer primer;
    EXPECT_EQ(primer.prime(room, log), static_cast<int>(room.size()));
    for (const ph::DrawState& s : room)
        if (s.program != "blit") {
            EXPECT_TRUE(contains(log.states(), s)) << "not met as drawn: " << s.toValue().dump();
        }
    // The reverse of the loop above: the primer must not draw a state the room did not have, since
    // that would build shader variants nobody needs.
    for (const ph::DrawState& s : log.states()) EXPECT_TRUE(contains(room, s)) << "drawn beside: " << s.toValue().dump();
    primer.release();
}

TEST(DrawStatePrimerTest, NothingIsPrimedTwice) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects", {rendertest::cameraObject()}}});
    ph::DrawStateLog& log = *ph::DrawStateLog::current();
    ph::DrawState solid, see;
    solid.program = see.program = "mesh1";
    solid.target = see.target = 2;
    see.blend = true;
    ph::DrawState copy;
    copy.program = "blit";
    copy.target = 2;
    copy.blitSource = 2;
    copy.blitMask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    copy.blitFilter = GL_NEAREST;
    ph::DrawState unknown = solid;
    unknown.program = "mesh3";
    // With no sample draw, mesh3 is neither primed nor reported as left. If it were, anyLeft would
    // stay true forever.
    log.forgetSampleDraw("mesh3");  // a program nobody can draw here is left

    ph::DrawStatePrimer primer;
    int calls = 0;
    // The callback is asked after each primed state whether to go on. After solid it has counted 1
    // and says yes, after see it has counted 2 and says no, so the call ends with two done.
    EXPECT_EQ(primer.prime({solid, see, solid, copy, unknown}, log, [&] { return ++calls < 2; }), 2)
        << "the frame's time was up after the second";
    EXPECT_TRUE(primer.anyLeft({solid, see, copy, unknown}, log));
    EXPECT_EQ(primer.prime({solid, see, solid, copy, unknown}, log), 1) << "only the copy was left";
    EXPECT_FALSE(primer.anyLeft({solid, see, copy, unknown}, log));
    EXPECT_EQ(primer.prime({see, copy, solid}, log), 0);
    // Solid, see and copy; the repeated solid is not counted again and mesh3 is absent.
    EXPECT_EQ(primer.primed().size(), 3u);
    primer.release();
}

TEST(DrawStatePrimerTest, LeavesTheFramesStateAsItWas) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects", {rendertest::cameraObject()}}});
    g.step(1);
    ph::DrawStateLog& log = *ph::DrawStateLog::current();
    std::vector<ph::DrawState> states;
    // The five states spread over targets 0, 1, 2, 0, 1 and blend for odd numbers of lights, so
    // the primer has to change a good deal of GL state that it must then put back.
    for (int lights = 0; lights <= 4; ++lights) {
        ph::DrawState s;
        s.program = "mesh" + std::to_string(lights);
        s.target = lights % 3;
        s.blend = lights % 2 == 1;
        s.cull = true;
        s.frontFace = GL_CW;
        s.textures[0] = {GL_RGBA8, lights < 2, true, lights > 2, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
        states.push_back(s);
    }
    ph::DrawState resolve;
    resolve.program = "resolve";
    resolve.depthFunc = GL_ALWAYS;
    resolve.textures[0] = {GL_RGBA8, false, false, false, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    resolve.textures[1] = {GL_DEPTH_COMPONENT24, false, false, false, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    states.push_back(resolve);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // An odd viewport, so that a reset to some usual size could not pass for a restore.
    glViewport(3, 4, 50, 60);
    GLint fbo = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    // The framebuffer and the viewport are compared on their own below, beside this state.
    const ph::DrawState before = log.readState();
    // With the game's programs, and with a new copy of each (as the game primes at its close).
    for (const bool fresh : {false, true}) {
        ph::DrawStatePrimer primer(fresh);
        EXPECT_EQ(primer.prime(states, log), static_cast<int>(states.size()));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(log.readState(), before);
        // Starts at a value no framebuffer binding has, so a query that wrote nothing could not
        // match.
        GLint fboAfter = -1;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fboAfter);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(fboAfter, fbo);
        EXPECT_EQ(viewport[0], 3);
        EXPECT_EQ(viewport[3], 60);
        primer.release();
    }
}

TEST(DrawStatePrimerTest, ARunPrimesTheStatesOfTheRunBeforeAfterItsFirstFrame) {
    const fs::path cache = fs::temp_directory_path() / ("pethouse-prime-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    test::TestGame::Options o = rendertest::drawn();
    // Both games share this folder, which is how the second one learns what the first one drew.
    o.extra.cacheDir = cache.string();
    const ph::Value scene = {{"objects",
                              {rendertest::cameraObject(),
                               rendertest::meshObject("Glass", "sphere", {0, 0, 1, 0.5}, "Transparent/Diffuse", {1, 0, -1})}}};
    // Declared outside the block because the first game must be gone before the second starts,
    // while its count is needed to the end.
    size_t kept = 0;
    {
        test::TestGame first(o);
        first.loadScene(scene);
        first.step(5);
        kept = ph::DrawStateLog::current()->states().size();
        EXPECT_EQ(ph::service<ph::RenderService>()->drawStatesPrimed(), 0) << "nothing before the first run";
    }
    // With nothing kept, the final check would compare 0 with 0 and prove nothing.
    ASSERT_GT(kept, 0u);
    ASSERT_TRUE(fs::exists(cache / "draw-states.jsonl"));
    test::TestGame second(o);
    second.loadScene(scene);
    second.step(1);
    EXPECT_EQ(ph::service<ph::RenderService>()->drawStatesPrimed(), 0) << "the first frame is the start-up's own";
    // One step for each kept state and one to spare, which is enough even if a frame has time to
    // prime only one.
    second.step(static_cast<int>(kept) + 1);
    EXPECT_EQ(ph::service<ph::RenderService>()->drawStatesPrimed(), static_cast<int>(kept));
    fs::remove_all(cache);
}

}  // namespace
