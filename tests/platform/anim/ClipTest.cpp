// Clip files: what a clip is made of, and one clear error for each kind of bad clip.
#include <gtest/gtest.h>

#include "platform/anim/Clip.h"
#include "platform/anim/AnimScenes.h"
#include "platform/core/Json.h"

using namespace animtest;

namespace {

// Parses clips from JSON values and checks either the resulting clip or the error text. Reading
// returns null on failure and fills the error string, so each test looks at both. The second
// argument is the name to use when the JSON has none, which is how the first clip here becomes
// Bounce. Good input is also written out and read again, while the tables of bad input change one
// thing at a time so that each message can be tied to its cause.
TEST(ClipTest, ReadsTracksOfEveryProperty) {
    std::string error;
    auto c = ph::Clip::fromJson(
        {{"length", 1.5},
         {"wrap", "loop"},
         {"tracks",
          {track("Body", "position", {{0, {0, 1, 0}}, {1.5, {0, 2, 0}}}, "smooth"),
           track("Body", "rotation", {{0, {0, 0, 0}}}),
           track("Body/Head", "scale", {{0.5, {2, 2, 2}}}),
           track("Eyes", "active", {{0, false}, {1, true}})}}},
        "Bounce", error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->name, "Bounce") << "a file's clip is named after the file";
    EXPECT_FLOAT_EQ(c->length, 1.5f);
    EXPECT_EQ(c->wrap, ph::WrapMode::Loop);
    ASSERT_EQ(c->tracks.size(), 4u);
    EXPECT_EQ(c->tracks[0].interpolation, ph::Interpolation::Smooth);
    // The track gave no interpolation, so it is linear.
    EXPECT_EQ(c->tracks[1].interpolation, ph::Interpolation::Linear);
    EXPECT_EQ(c->tracks[2].property, ph::TrackProperty::Scale);
    // An active track keeps its keys as 0 or 1 in switches.
    EXPECT_EQ(c->tracks[3].switches, (std::vector<uint8_t>{0, 1}));
    // The fallback name is empty this time, so the name has to come from the JSON that toJson
    // wrote. Comparing the two JSON forms then shows that nothing it writes is lost on the way
    // back.
    auto again = ph::Clip::fromJson(c->toJson(), "", error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->toJson(), c->toJson());
}

TEST(ClipTest, BadClipsSayWhatIsWrong) {
    // A valid track, used where the mistake must lie elsewhere: in the second track, or in having
    // the same path and property twice.
    const Value ok = track("Arm", "position", {{0, {0, 0, 0}}});
    struct Case {
        Value clip;
        const char* message;
    };
    // Tracks and keys are counted from 1 in the messages. Key times must rise strictly, so two
    // keys at 0.5 are refused, and a key at 2 s lies outside a 1 s clip.
    const Case cases[] = {
        {{{"length", 1}}, "needs a \"name\""},
        {{{"name", "X"}, {"length", 0}}, "\"length\" is a number of seconds above 0"},
        {{{"name", "X"}, {"length", 1}, {"wrap", "pingpong"}}, "\"wrap\" is \"once\" or \"loop\""},
        {{{"name", "X"}, {"length", 1}, {"speed", 2}}, "unknown clip key \"speed\""},
        {clip("X", 1, "once", {track("", "position", {{0, {0, 0, 0}}})}), "track 1: \"path\" names an object under"},
        {clip("X", 1, "once", {ok, track("Arm", "colour", {{0, {0, 0, 0}}})}), "track 2: \"property\" is"},
        {clip("X", 1, "once", {track("Arm", "position", {{0, {0, 0, 0}}}, "cubic")}), "\"interpolation\" is"},
        {clip("X", 1, "once", {track("Eyes", "active", {{0, true}}, "smooth")}), "takes no interpolation"},
        {clip("X", 1, "once", {track("Arm", "position", Value::array())}), "\"keys\" is a list of at least one"},
        {clip("X", 1, "once", {track("Arm", "position", {{0.5, {0, 0, 0}}, {0.5, {1, 0, 0}}})}),
         "track 1: key 2: key times must increase"},
        {clip("X", 1, "once", {track("Arm", "position", {{2, {0, 0, 0}}})}), "outside the clip"},
        {clip("X", 1, "once", {track("Arm", "position", {{0, {0, 0}}})}), "a position key's value is [x, y, z]"},
        {clip("X", 1, "once", {track("Eyes", "active", {{0, 1}})}), "an active key's value is true or false"},
        {clip("X", 1, "once", {ok, ok}), "a second position track for \"Arm\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.dump());
        std::string error;
        EXPECT_EQ(ph::Clip::fromJson(c.clip, "", error), nullptr);
        // Looks for a part of the message only, so the words around it may change without breaking
        // the row.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A value of the wrong kind, or a number a float cannot hold, is read by its type's getter: one
// line that says where it is, never an exception or a value made up.
TEST(ClipTest, ValuesOfTheWrongKindAreLocatedErrors) {
    struct Case {
        const char* clip;
        const char* line;
    };
    // The number 1e39 is valid JSON and fits a double, but is beyond the largest float, about
    // 3.4e38, so it is refused and not turned into infinity. Once the name has been read, the
    // lines open with the clip's name; the first row fails on the name itself and so has no such
    // opening.
    const Case cases[] = {
        {R"({"name": 5, "length": 1})", "\"name\": expected a string"},
        {R"({"name": "X", "length": "long"})", "clip \"X\": \"length\": expected a number"},
        {R"({"name": "X", "length": 1e39})", "clip \"X\": \"length\": the number is out of range for the field"},
        {R"({"name": "X", "length": 1, "wrap": true})", "clip \"X\": \"wrap\": expected a string"},
        {R"({"name": "X", "length": 1, "tracks": [{"path": 7, "property": "scale", "keys": [[0, [1, 1, 1]]]}]})",
         "clip \"X\": track 1: \"path\": expected a string"},
        {R"({"name": "X", "length": 1,
             "tracks": [{"path": "Arm", "property": "scale", "interpolation": 1, "keys": [[0, [1, 1, 1]]]}]})",
         "clip \"X\": track 1: \"interpolation\": expected a string"},
        {R"({"name": "X", "length": 1, "tracks": [{"path": "Arm", "property": "scale", "keys": [["0", [1, 1, 1]]]}]})",
         "clip \"X\": track 1: key 1: time: expected a number"},
        {R"({"name": "X", "length": 1, "tracks": [{"path": "Arm", "property": "scale", "keys": [[0, [1, "up", 1]]]}]})",
         "clip \"X\": track 1: key 1: value: expected numbers"},
        {R"({"name": "X", "length": 1, "tracks": [{"path": "Arm", "property": "scale", "keys": [[0, [1, 1e39, 1]]]}]})",
         "clip \"X\": track 1: key 1: value: a number is out of range for a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        std::string error;
        EXPECT_EQ(ph::Clip::fromJson(Value::parse(c.clip), "", error), nullptr);
        // The whole line is compared here, so a changed word or a missing part of the location
        // fails the row.
        EXPECT_EQ(error, c.line);
    }
}

}  // namespace
