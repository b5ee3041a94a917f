// The content reader: places, typed getters, strict objects, and errors collected in one form.
#include <gtest/gtest.h>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace {

using ph::ContentErrors;
using ph::ContentPlace;
using ph::ContentReader;
using ph::ObjectReader;
using ph::Value;

TEST(ContentReaderTest, APlaceJoinsFileObjectPathFieldAndMessage) {
    // Each "/" adds one part to the place, and line() joins the parts and the message with ": ".
    // The slash inside "Room/Bed" belongs to the object path and is kept as it is.
    EXPECT_EQ((ContentPlace("a.json") / "Room/Bed" / "speed").line("expected a number"),
              "a.json: Room/Bed: speed: expected a number");
    // Empty parts (no object path yet, no field) leave no gap; a value with no file has no prefix.
    EXPECT_EQ((ContentPlace("a.json") / "" / "speed").line("m"), "a.json: speed: m");
    EXPECT_EQ(ContentPlace().line("m"), "m");
    EXPECT_EQ((ContentPlace() / "layer 2").line("m"), "layer 2: m");
}

TEST(ContentReaderTest, TypedGettersFillTheOutputOrRecordOneErrorAndLeaveIt) {
    struct Case {
        Value value;
        const char* expected;  // the error, or "" when the read succeeds
    };
    // Two large numbers fail for different reasons. 1e12 is a floating-point value and is refused
    // as not whole, while 2^40 is a true integer that merely doesn't fit an int.
    const Case ints[] = {{5, ""}, {-3, ""}, {1.5, "expected a whole number"}, {"5", "expected a number"},
                         {1e12, "expected a whole number"}, {int64_t(1) << 40, "the number is out of range for the field"}};
    for (const Case& c : ints) {
        ContentErrors errors;
        // 77 is no case's value, so finding it afterwards proves that a failed read did not touch
        // the output.
        int out = 77;
        const bool ok = ContentReader(c.value, ContentPlace("f.json") / "n", errors).read(out);
        EXPECT_EQ(ok, *c.expected == '\0') << c.value.dump();
        if (ok) {
            EXPECT_EQ(out, c.value.get<int>());
        } else {
            EXPECT_EQ(out, 77) << c.value.dump();
            ASSERT_EQ(errors.size(), 1u) << c.value.dump();
            EXPECT_EQ(errors.lines()[0], std::string("f.json: n: ") + c.expected);
        }
    }
    // All the reads below share one collector. Three of them fail and the good string read adds
    // nothing, which gives the three lines checked at the end. With an empty place, a line is the
    // bare message.
    ContentErrors errors;
    float f = 0.0f;
    EXPECT_FALSE(ContentReader(Value(1e300), ContentPlace(), errors).read(f));  // a float cannot hold it
    bool b = false;
    EXPECT_FALSE(ContentReader(Value(1), ContentPlace(), errors).read(b));
    std::string s;
    EXPECT_TRUE(ContentReader(Value("hi"), ContentPlace(), errors).read(s));
    EXPECT_EQ(s, "hi");
    std::string pick;
    EXPECT_FALSE(ContentReader(Value("c"), ContentPlace(), errors).choice(pick, {"a", "b"}));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors.lines()[0], "the number is out of range for the field");
    EXPECT_EQ(errors.lines()[1], "expected true or false");
    EXPECT_EQ(errors.lines()[2], "expected one of \"a\", \"b\"");
}

TEST(ContentReaderTest, AnObjectAllowsOnlyItsKeysAndReadsEachAtItsPlace) {
    // The parsed object keeps its keys sorted, so "glitter" is reported before "sparkle" although
    // the text has them the other way round.
    const Value entry = Value::parse(R"({"inset": "wide", "points": 5, "sparkle": 1, "glitter": 2, "gloss": 0.5})");
    ContentErrors errors;
    // Unknown keys are reported while the reader is constructed, before any getter runs, so their
    // lines come ahead of the one for "inset". The % in the last argument is replaced by the key.
    const ObjectReader o(ContentReader(entry, ContentPlace("atlas.json") / "star", errors),
                         {"inset", "points", "gloss", "radius"}, "expected an object", "unknown key \"%\" in a shape");
    float inset = 3.0f, gloss = 0.0f, radius = 0.25f;
    int points = 0;
    EXPECT_FALSE(o.number("inset", inset));
    EXPECT_TRUE(o.integer("points", points, 2, 12));
    EXPECT_TRUE(o.number("gloss", gloss));
    // "radius" is an allowed key that the entry lacks. That counts as success, so a caller can
    // preset its default and need not ask first whether the key is there.
    EXPECT_TRUE(o.number("radius", radius));  // absent: left as it was
    EXPECT_EQ(inset, 3.0f);
    EXPECT_EQ(points, 5);
    EXPECT_FLOAT_EQ(gloss, 0.5f);
    EXPECT_EQ(radius, 0.25f);
    // Every problem is collected, in the file's key order, each a whole line.
    const std::vector<std::string> expected = {"atlas.json: star: unknown key \"glitter\" in a shape",
                                               "atlas.json: star: unknown key \"sparkle\" in a shape",
                                               "atlas.json: star: \"inset\" is a number"};
    EXPECT_EQ(errors.lines(), expected);
}

TEST(ContentReaderTest, RangesAndListsSayWhatTheyTake) {
    const Value v = Value::parse(R"({"q": 50, "n": 0, "rect": [0, 0, 1], "pos": [1, 2, 3], "inner": {"a": 1}})");
    ContentErrors errors;
    // Without texts of its own the reader uses default ones; all five keys are allowed, so
    // construction adds no error.
    const ObjectReader o(ContentReader(v, ContentPlace("s.json"), errors), {"q", "n", "rect", "pos", "inner"});
    double q = 1.0;
    int n = 4;
    float rect[4] = {}, pos[3] = {};
    // 50 lies above 40, 0 lies below 1, and "rect" has three numbers where four are asked for.
    // Each failed getter adds one line, and the range or shape it wanted is part of the text.
    EXPECT_FALSE(o.number("q", q, 0.1, 40.0));
    EXPECT_FALSE(o.integer("n", n, 1, 256));
    EXPECT_FALSE(o.floats("rect", rect, 4, "\"rect\" is [x, y, w, h]"));
    EXPECT_TRUE(o.floats("pos", pos, 3, "\"pos\" is [x, y, z]"));
    EXPECT_EQ(pos[2], 3.0f);
    // The inner reader carries the outer place with "inner" added and writes to the same
    // collector, so its error appears in sequence with the others.
    const auto inner = o.inside("inner");
    ASSERT_TRUE(inner.has_value());
    inner->error("deeper");
    // "q" is the number 50, not an object. The constructor records the given message, and the
    // reader can still be asked for keys: it answers that it has none.
    const ObjectReader notAnObject(*o.get("q"), {}, "\"q\" holds no keys");
    EXPECT_FALSE(notAnObject.valid());
    EXPECT_FALSE(notAnObject.has("x"));
    const std::vector<std::string> expected = {"s.json: \"q\" is a number from 0.1 to 40",
                                               "s.json: \"n\" is a whole number from 1 to 256",
                                               "s.json: \"rect\" is [x, y, w, h]", "s.json: \"inner\": deeper",
                                               "s.json: \"q\" holds no keys"};
    EXPECT_EQ(errors.lines(), expected);
}

}  // namespace
