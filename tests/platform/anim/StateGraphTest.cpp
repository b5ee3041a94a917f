// State machine definitions: a value of the wrong kind, or a number a float cannot hold, is read
// by its type's getter and gives one line that says where it is.
#include <gtest/gtest.h>

#include "platform/anim/AnimationService.h"
#include "platform/anim/StateGraph.h"
#include "platform/core/Json.h"
#include "support/TestGame.h"

using test::TestGame;

namespace {

// A machine with a bool "open", a float "speed" and a trigger "poke", whose layer "Base" has the
// states "A" (with `a`'s keys added) and "B"; `layer` and `machine` add keys to those.
ph::Value machine(const char* a, const char* layer = "{}", const char* top = "{}") {
    ph::Value stateA = ph::Value::parse(R"({"name": "A"})");
    stateA.update(ph::Value::parse(a));
    ph::Value base = {{"name", "Base"}, {"states", {stateA, {{"name", "B"}}}}};
    base.update(ph::Value::parse(layer));
    ph::Value m = {{"parameters", {{"open", false}, {"speed", 0.5}, {"poke", "trigger"}}}, {"layers", {base}}};
    m.update(ph::Value::parse(top));
    return m;
}

TEST(StateGraphTest, ValuesOfTheWrongKindAreLocatedErrors) {
    struct Case {
        ph::Value machine;
        const char* line;
    };
    const Case cases[] = {
        {machine("{}", "{}", R"({"parameters": {"far": 1e39}})"),
         "parameter \"far\": the number is out of range for the field"},
        {machine(R"({"transitions": [{"to": 3, "exitTime": 1}]})"),
         "layer \"Base\": state \"A\": transition 1: \"to\": expected a string"},
        {machine(R"({"transitions": [{"to": "B", "exitTime": "1"}]})"),
         "layer \"Base\": state \"A\": transition 1: \"exitTime\": expected a number"},
        {machine(R"({"transitions": [{"to": "B", "when": [{"param": 5}]}]})"),
         "layer \"Base\": state \"A\": transition 1: \"param\": expected a string"},
        {machine(R"({"transitions": [{"to": "B", "when": [{"param": "open", "is": "yes"}]}]})"),
         "layer \"Base\": state \"A\": transition 1: \"is\": expected true or false"},
        {machine(R"({"transitions": [{"to": "B", "when": [{"param": "speed", "above": "2"}]}]})"),
         "layer \"Base\": state \"A\": transition 1: \"above\": expected a number"},
        {machine(R"({"transitions": [{"to": "B", "when": [{"param": "speed", "below": -1e40}]}]})"),
         "layer \"Base\": state \"A\": transition 1: \"below\": the number is out of range for the field"},
        {machine(R"({"speed": true})"), "layer \"Base\": state \"A\": \"speed\": expected a number"},
        {machine(R"({"length": 1e39})"), "layer \"Base\": state \"A\": \"length\": the number is out of range for the field"},
        {machine(R"({"clip": 4})"), "layer \"Base\": state \"A\": \"clip\": expected a string"},
        {machine(R"({"name": 2})"), "layer \"Base\": state 1: \"name\": expected a string"},
        {machine("{}", R"({"default": 0})"), "layer \"Base\": \"default\": expected a string"},
        {machine("{}", R"({"name": ["Base"]})"), "layer 1: \"name\": expected a string"},
    };
    TestGame g;
    ph::AnimationAssets& assets = ph::service<ph::AnimationService>()->assets();
    std::string error;
    ASSERT_NE(ph::StateGraph::fromJson(machine("{}"), assets, error), nullptr) << "the base machine reads: " << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine.dump());
        error.clear();
        EXPECT_EQ(ph::StateGraph::fromJson(c.machine, assets, error), nullptr);
        EXPECT_EQ(error, c.line);
    }
}

}  // namespace
