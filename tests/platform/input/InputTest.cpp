// The pointer, touch phases, the back key, and the input script.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputService.h"
#include "support/TestGame.h"

using ph::Input;
using ph::TouchPhase;

namespace {

// Each test queues pointer, key or script input on a game, steps it frame by frame and reads the
// result back from the static Input calls. An event queued between two steps shows in the next
// step, so the checks sit right after the step they belong to. The script tests parse text first,
// which gives either a script or an error naming file and line, and then hand a good script to the
// InputService to be played by game time.
TEST(InputTest, APressAndReleaseGoThroughTheirPhasesOneFrameEach) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array()}});
    g.press({10, 20});
    g.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
    g.step();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    g.move({15, 20});
    g.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The delta covers the movement since the last frame: from (10, 20) to (15, 20) gives (5, 0).
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(5, 0));
    g.release();
    g.step();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);  // the lifting finger still counts this frame
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    g.step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Press and release are both queued before one step. The down shows in the first frame and the up
// waits for the second, so code that polls once a frame sees both edges of a very short click.
TEST(InputTest, AQuickClickWithinOneFrameIsSpreadOverTwo) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array()}});
    g.press({1, 1});
    g.release();
    g.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    g.step();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST(InputTest, BlockedInputHidesThePointerAndTheBackKey) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array()}});
    ph::Input::get().setBlocked(true);
    g.press({1, 1});
    g.back();
    g.step();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_EQ(Input::touchCount(), 0);
    // Blocking hides the press from the game-facing calls only; the raw state still follows the
    // finger.
    EXPECT_TRUE(ph::Input::get().rawDown());
}

TEST(InputTest, ABackKeyInTheFirstFrameOfEveryNewSceneIsDroppedNotKept) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array()}});
    g.back();
    g.step();
    EXPECT_FALSE(Input::backKeyDown()) << "the child has not seen this scene yet";
    g.step();
    EXPECT_FALSE(Input::backKeyDown()) << "dropped, not held over";
    // By now the scene has had two frames, so the same key that was dropped above gets through.
    g.back();
    g.step();
    EXPECT_TRUE(Input::backKeyDown()) << "from the second frame on it counts";

    // A scene that replaces this one at the start of a frame: that frame's back key goes too.
    g.loadScene({{"objects", ph::Value::array()}}, "Second");
    g.back();
    g.step();
    EXPECT_FALSE(Input::backKeyDown());
    g.back();
    g.step();
    EXPECT_TRUE(Input::backKeyDown());
}

// A script text with a fragment its error must contain. The fragment is looked up with find, so
// the full message may say more than the table does.
struct ScriptError {
    const char* text;
    const char* expected;
};

TEST(InputTest, ABackKeyTakenByAPanelIsFreeAgainAtTheNextPoll) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array()}});
    g.step();  // the scene's first frame, which drops back keys
    Input& input = ph::Input::get();
    g.back();
    g.step();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_FALSE(input.backKeyTaken());
    // The flag lasts until the next step only. The key pressed below arrives with it cleared, so
    // one panel taking a key can't swallow the following one.
    input.setBackKeyTaken(true);
    EXPECT_TRUE(Input::backKeyDown());  // taken, not hidden: panels under the taker decide
    g.back();
    g.step();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_FALSE(input.backKeyTaken());
}

TEST(InputScriptTest, LinesThatCannotBeParsedNameTheirLine) {
    const ScriptError cases[] = {
        {"0.5 tap 1", "s.txt:1: expected X Y"},
        {"# comment\n\n0.5 jump 1 2", "s.txt:3: unknown action"},
        {"x tap 1 2", "s.txt:1: bad time"},
        {"1.0 tap 1 2\n0.5 tap 1 2", "s.txt:2: times must not go backwards"},
        {"0.1 key home", "s.txt:1: the only key"},
        {"0.1 tap @", "s.txt:1: '@' needs"},
        {"0.1 shot", "s.txt:1: expected the PNG file"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ph::InputScript::parse(c.text, "s.txt", error).has_value()) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(InputScriptTest, TimesAndPositionsThatAreNotFiniteNumbersAreRefused) {
    // A NaN time passed the order check and held back every later action without a word.
    const ScriptError cases[] = {
        {"0.5 tap 1 2\nnan tap 1 2\n0.1 tap 1 2", "s.txt:2: bad time"},
        {"inf key back", "s.txt:1: bad time"},
        {"-nan pause", "s.txt:1: bad time"},
        {"0.1 tap nan 2", "s.txt:1: expected X Y"},
        {"0.1 move-by 0 infinity", "s.txt:1: expected DX DY"},
        {"0.1 up inf -inf", "s.txt:1: expected nothing, X Y or @PATH"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ph::InputScript::parse(c.text, "s.txt", error).has_value()) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(InputScriptTest, TimedActionsArriveInTheFramesOfTheirTimes) {
    test::TestGame g;
    g.loadScene({{"objects", ph::Value::array()}});
    std::string error;
    auto script = ph::InputScript::parse("0.5 tap 100 200 # comment\n1.0 down 0 0\n1.0 move 60 0\n2.0 up\n2.5 key back\n",
                                         "s.txt", error);
    ASSERT_TRUE(script) << error;
    g.engine().service<ph::InputService>()->setScript(std::move(*script));
    int downFrame = -1, upFrame = -1, backFrame = -1;
    glm::vec2 midDrag{0};
    // Frames count from 1, so frame f ends at f / 60 seconds.
    for (int f = 1; f <= 180; ++f) {
        g.step();
        // The script presses twice, at 0.5 s and at 1.0 s. The guard keeps the first press, and
        // the line below does the same for the releases.
        if (Input::getMouseButtonDown(0) && downFrame < 0) downFrame = f;
        if (Input::getMouseButtonUp(0) && upFrame < 0) upFrame = f;
        if (Input::backKeyDown()) backFrame = f;
        // Frame 90 is 1.5 s. The move covers 60 units in 60 frames, one unit a frame, so the
        // tolerance of 1.5 below forgives being one frame early or late.
        if (f == 90) midDrag = Input::mousePosition();
    }
    EXPECT_EQ(downFrame, 30);  // 0.5 s at 60 frames a second
    EXPECT_EQ(upFrame, 31);    // a tap releases one frame later
    EXPECT_EQ(backFrame, 150);
    EXPECT_NEAR(midDrag.x, 30.0f, 1.5f);  // halfway through a move spread from 1.0 s to 2.0 s
}

TEST(InputScriptTest, AShotWritesTheFrameItsTimeFallsIn) {
    test::TestGame::Options o;
    o.render = true;
    test::TestGame g(std::move(o));
    g.loadScene({{"objects", ph::Value::array()}});
    const std::string file = g.dataDir() + "/shot.png";
    std::string error;
    auto script = ph::InputScript::parse("0.5 shot " + file + "\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    g.engine().service<ph::InputService>()->setScript(std::move(*script));
    // Runs well past 0.5 s, so the single event expected below also shows that the shot isn't
    // repeated.
    g.advance(1.0f);
    const auto shots = g.events("screenshot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].value("file", ""), file);
    // Frame 30 is the one that ends at 0.5 s at 60 frames a second.
    EXPECT_EQ(shots[0].value("frame", 0), 30);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Parsing succeeds because it doesn't look for the object. The name is resolved when the action
// falls due at 0.1 s, and the failure ends up in the engine's fatal error, still with the script's
// file and line.
TEST(InputScriptTest, AnObjectThatCannotBeFoundStopsTheRun) {
    test::TestGame g;
    g.loadScene({{"objects", {{{"name", "Here"}}}}});
    std::string error;
    auto script = ph::InputScript::parse("0.1 tap @Nowhere\n", "s.txt", error);
    ASSERT_TRUE(script);
    g.engine().service<ph::InputService>()->setScript(std::move(*script));
    g.advance(0.2f);
    EXPECT_NE(g.engine().fatalError().find("s.txt:1: no object \"Nowhere\""), std::string::npos);
}

}  // namespace
