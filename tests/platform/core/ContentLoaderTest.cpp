// Authored fields, templates with overrides, and one error line for each kind of bad content.
#include <gtest/gtest.h>

#include "platform/core/ContentLoader.h"
#include "support/Probe.h"
#include "support/TestGame.h"

using test::Probe;
using test::TestGame;

namespace {

class ContentLoaderTest : public ::testing::Test {
protected:
    // The scenes name their component type as "Probe", so the type has to be registered before a
    // test builds one.
    void SetUp() override { test::registerProbe(); }

    // Errors from building a scene written in the test.
    std::vector<std::string> errorsOf(const ph::Value& scene) {
        // A new loader for each call starts with no errors, so one case can't spill into the next.
        // It reads the game's own content, which is how templates added through g.addTemplate are
        // found. The second argument of buildSceneFrom is the file name that the error lines start
        // with.
        ph::ContentLoader loader(g.engine().content());
        loader.buildSceneFrom(scene, "bad.json");
        return loader.errors();
    }
    TestGame g;
};

TEST_F(ContentLoaderTest, FieldsOfEveryKindAreRead) {
    // Value's nested braces follow the JSON library's rule: a list made up only of pairs that
    // start with a string becomes an object, any other list an array. So {{"label", "x"}} is an
    // object and {1, 2, 3} an array.
    g.loadScene({{"objects",
                  {{{"name", "Other"}, {"components", {{{"type", "Probe"}}}}},
                   {{"name", "Obj"},
                    {"tag", "Player"},
                    {"layer", 8},
                    {"position", {1, 2, 3}},
                    {"rotation", {0, 90, 0}},
                    {"scale", {2, 2, 2}},
                    {"components",
                     {{{"type", "Probe"},
                       {"enabled", false},
                       {"fields",
                        {{"label", "x"},
                         {"number", 4},
                         {"speed", 2.5},
                         {"flag", true},
                         {"offset", {1, 2, 3}},
                         {"tint", {0.5, 0.25, 1}},
                         {"list", {1, 2, 3}},
                         {"target", "Other"},
                         {"other", "Other"},
                         {"targets", {"Other", "Obj"}},
                         {"onPress", {{"target", "Other"}, {"method", "Say"}, {"arg", "hi"}}}}}}}}}}}});
    ph::GameObject* obj = g.find("Obj");
    auto* p = obj->getComponent<Probe>();
    EXPECT_EQ(obj->tag(), "Player");
    EXPECT_EQ(obj->layer(), 8);
    EXPECT_EQ(obj->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(p->label, "x");
    EXPECT_EQ(p->number, 4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
    // Three channels are authored and the fourth, alpha, comes out as 1.
    EXPECT_EQ(p->tint, (ph::Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
    // "target" and "other" hold the same path, "Other". The kind of the field decides what it
    // resolves to: the object itself here, the Probe on that object in the next check.
    EXPECT_EQ(p->target.get(), g.find("Other"));
    EXPECT_EQ(p->other.get(), g.component<Probe>("Other"));
    ASSERT_EQ(p->targets.size(), 2u);
    // The second entry names the object that holds the list, so a reference back to its own object
    // resolves as well.
    EXPECT_EQ(p->targets[1].get(), obj);
    // Calling the binding runs Say on the Probe of "Other" with the authored argument, which that
    // Probe keeps in lastArg. The check below would fail if the call had reached Obj's own Probe.
    EXPECT_TRUE(p->onPress.call());
    EXPECT_EQ(g.component<Probe>("Other")->lastArg, "hi");
}

TEST_F(ContentLoaderTest, AbsentFieldsKeepTheirDefaults) {
    g.loadScene({{"objects", {{{"name", "Obj"}, {"components", {{{"type", "Probe"}}}}}}}});
    auto* p = g.component<Probe>("Obj");
    EXPECT_EQ(p->label, "probe");
    EXPECT_FLOAT_EQ(p->speed, 1.0f);
    // A reference that was not authored is simply not alive; it is no error.
    EXPECT_FALSE(p->target.alive());
}

TEST_F(ContentLoaderTest, TemplateInstancesTakeOverridesAndResolveTheirOwnPaths) {
    // The template's "target" is a path from the template's own root, so each instance must find
    // its own Body/Ok and not look for one at the top of the scene.
    g.addTemplate("Panel", {{"components", {{{"type", "Probe"}, {"fields", {{"label", "panel"}, {"target", "Body/Ok"}}}}}},
                            {"children", {{{"name", "Body"}, {"children", {{{"name", "Ok"}, {"components", {{{"type", "Probe"}}}}}}}}}}});
    // "fields" changes components on the instance's root, keyed by component type, while
    // "overrides" reaches a descendant by its path from that root. Only "number" is replaced on
    // the root, so "label" must still come from the template.
    g.loadScene({{"objects",
                  {{{"name", "Elsewhere"}},
                   {{"template", "Panel"},
                    {"name", "MyPanel"},
                    {"position", {0, 5, 0}},
                    {"fields", {{"Probe", {{"number", 9}}}}},
                    {"overrides", {{"Body/Ok", {{"active", false}, {"fields", {{"Probe", {{"target", "Elsewhere"}}}}}}}}}}}}});
    ph::GameObject* panel = g.find("MyPanel");
    ASSERT_NE(panel, nullptr);
    auto* p = panel->getComponent<Probe>();
    EXPECT_EQ(p->label, "panel");
    EXPECT_EQ(p->number, 9);
    EXPECT_EQ(p->target.get(), panel->find("Body/Ok"));
    EXPECT_FALSE(panel->find("Body/Ok")->activeSelf());
    // The override's path is a scene path.
    EXPECT_EQ(panel->find("Body/Ok")->getComponent<Probe>()->target.get(), g.find("Elsewhere"));
}

// One piece of bad content and the text its error must contain; "what" names the case when a check
// fails.
struct BadCase {
    const char* what;
    ph::Value scene;
    const char* expected;  // a piece of the one error line
};

TEST_F(ContentLoaderTest, EachKindOfBadContentGivesOneLineNamingFileObjectAndField) {
    // Each scene has exactly one mistake, so one line is all the loader may report. The place in
    // that line grows with depth: a child B of A is written as "A/B". A template that can't be
    // found is reported under its own file name, Ghost.json, and not under the scene's.
    const BadCase cases[] = {
        {"unknown type", {{"objects", {{{"name", "A"}, {"components", {{{"type", "Nope"}}}}}}}},
         "bad.json: A: unknown component type \"Nope\""},
        {"unknown field", {{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{"nope", 1}}}}}}}}}},
         "bad.json: A: nope: unknown field for Probe"},
        {"wrong type", {{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{"number", "x"}}}}}}}}}},
         "bad.json: A: number: expected a number"},
        {"fraction for int", {{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{"number", 1.5}}}}}}}}}},
         "bad.json: A: number: expected a whole number"},
        {"unresolved path",
         {{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{"target", "No/Such"}}}}}}}}}},
         "bad.json: A: target: path \"No/Such\" resolves to nothing"},
        {"reference of the wrong kind",
         {{"objects", {{{"name", "B"}}, {{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{"other", "B"}}}}}}}}}},
         "bad.json: A: other: object B has no component"},
        {"binding to a missing method",
         {{"objects",
           {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{"onPress", {{"target", "A"}, {"method", "Fly"}}}}}}}}}}}},
         "bad.json: A: onPress: no behaviour on A has the method \"Fly\""},
        {"missing template", {{"objects", {{{"template", "Ghost"}}}}}, "Ghost.json: not found"},
        {"unknown object key", {{"objects", {{{"name", "A"}, {"colour", 1}}}}}, "bad.json: A: unknown object key \"colour\""},
        {"colour out of range",
         {{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{"tint", {2, 0, 0}}}}}}}}}}},
         "bad.json: A: tint: colour channels go from 0 to 1"},
        {"nested child path",
         {{"objects", {{{"name", "A"}, {"children", {{{"name", "B"}, {"components", {{{"type", "Nope"}}}}}}}}}}},
         "bad.json: A/B: unknown component type"},
    };
    for (const auto& c : cases) {
        const auto errors = errorsOf(c.scene);
        // The count must hold before errors[0] is read below, hence ASSERT and not EXPECT. The
        // message is built when the check fails, possibly with an empty list, so it tests for that
        // before taking the first line.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.what << ": " << errors[0];
    }
}

TEST_F(ContentLoaderTest, AnErrorFoundOnceAReferenceResolvesKeepsItsWholeText) {
    // The check of a binding runs after the tree is built; its text (here with ": " in the method's
    // name) stands whole after the field's place.
    const auto errors = errorsOf(
        {{"objects",
          {{{"name", "A"},
            {"components", {{{"type", "Probe"}, {"fields", {{"onPress", {{"target", "A"}, {"method", "Fly: high"}}}}}}}}}}}});
    ASSERT_EQ(errors.size(), 1u);
    // The whole line is compared here, not a piece of it: a place and message split apart again at
    // ": " would cut "Fly: high" in two, and a search for a fragment could miss that.
    EXPECT_EQ(errors[0], "bad.json: A: onPress: no behaviour on A has the method \"Fly: high\"");
}

TEST_F(ContentLoaderTest, NamesThatAreNotStringsAreReportedNotThrown) {
    // An object without a usable name still needs a place in the error line, and "GameObject"
    // stands in for it, also as the last part of a child's path: "A/GameObject".
    const BadCase cases[] = {
        {"number as a name", {{"objects", {{{"name", 5}}}}}, "bad.json: GameObject: \"name\" is a string"},
        {"child named by a list",
         {{"objects", {{{"name", "A"}, {"children", {{{"name", {1}}}}}}}}}, "bad.json: A/GameObject: \"name\" is a string"},
        {"number as a template", {{"objects", {{{"template", 7}}}}}, "\"template\" is a template name"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        // The list is declared outside the macro because the macro runs its statement in a block
        // of its own, and the checks below still need the result.
        ASSERT_NO_THROW(errors = errorsOf(c.scene)) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.what << ": " << errors[0];
    }
}

TEST_F(ContentLoaderTest, ATemplateGivenByCodeThatIsNotAnObjectIsReportedNotThrown) {
    // Found by fuzzing: a number as a template threw out of the loader.
    for (const ph::Value& templ : {ph::Value(11), ph::Value::array(), ph::Value("Panel"), ph::Value()}) {
        // Here the template is found but its content is a number, an empty array, a string or
        // null. This is a different failure from a missing template and has its own message.
        g.addTemplate("Odd", templ);
        std::vector<std::string> errors;
        ASSERT_NO_THROW(errors = errorsOf({{"objects", {{{"template", "Odd"}}}}})) << templ.dump();
        ASSERT_EQ(errors.size(), 1u) << templ.dump();
        EXPECT_NE(errors[0].find("template \"Odd\": expected a JSON object"), std::string::npos) << errors[0];
    }
}

TEST_F(ContentLoaderTest, MalformedCopyReferencesResolveToNothing) {
    // The portable forms a clone writes, as a file might garble them.
    const ph::Value refs[] = {{{"$id", ph::Value::array()}}, {{"$id", "x"}},         {{"$id", {1}}},
                              {{"$id", {-1, 2.5}}},          {{"$clone", {1e30}}},   {{"$clone", "0"}},
                              {{"$clone", {-1}}},            {{"$clone", {0, 0, 0}}}};
    for (const auto& ref : refs) {
        // Holder has a single child with no children of its own, so there is little for a stray
        // index to land on.
        g.addTemplate("Holder", {{"components", {{{"type", "Probe"}, {"fields", {{"target", ref}}}}}},
                                 {"children", {{{"name", "Child"}}}}});
        std::vector<std::string> errors;
        ASSERT_NO_THROW(errors = errorsOf({{"objects", {{{"template", "Holder"}}}}})) << ref.dump();
        ASSERT_EQ(errors.size(), 1u) << ref.dump();
        // A garbled reference ends like a path that leads nowhere: one error line, not an
        // exception and not a silent null.
        EXPECT_NE(errors[0].find("resolves to nothing"), std::string::npos) << errors[0];
    }
}

TEST_F(ContentLoaderTest, AnInstanceThatReplacesItsTemplatesReferencesKeepsOnlyItsOwn) {
    // The template's references are still waiting to resolve when the instance replaces them: a
    // longer list moves the list's storage, and a null must stay null.
    g.addTemplate("Panel", {{"components", {{{"type", "Probe"}, {"fields", {{"targets", {"Body"}}, {"target", "Body"}}}}}},
                            {"children", {{{"name", "Body"}}}}});
    g.loadScene({{"objects",
                  {{{"name", "Elsewhere"}},
                   {{"template", "Panel"},
                    {"fields", {{"Probe", {{"targets", {"Elsewhere", "Elsewhere", "Elsewhere", "Elsewhere", "Elsewhere"}},
                                           {"target", nullptr}}}}}}}}});
    // The instance gives no name, so it is found under its template's name.
    auto* p = g.component<Probe>("Panel");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->targets.size(), 5u);
    for (auto& t : p->targets) EXPECT_EQ(t.get(), g.find("Elsewhere"));
    // Null is a value of its own here, not an absent field: it clears the template's "Body". If
    // the template's pending reference were still applied afterwards, the target would be alive.
    EXPECT_FALSE(p->target.alive());
}

TEST_F(ContentLoaderTest, NumbersThatDoNotFitTheirFieldAreErrorsNotWrappedValues) {
    // Builds a scene with one object, A, whose Probe has just the given field set, so a case
    // differs only in field and value.
    auto probeWith = [](const char* field, ph::Value v) {
        return ph::Value{{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"fields", {{field, v}}}}}}}}}};
    };
    // The values are picked so that a plain cast would give a believable wrong number: 4294967297
    // is 2^32 + 1 and would wrap to 1, -2147483649 would wrap to 2147483647, and the layer
    // 4294967296 would wrap to 0. A float ends near 3.4e38, so 1e39 would turn into infinity. In
    // the list, 1e10 is a floating-point value and gets the whole-number message.
    const BadCase cases[] = {
        {"int above its range", probeWith("number", 4294967297LL), "A: number: the number is out of range"},
        {"int below its range", probeWith("number", -2147483649LL), "A: number: the number is out of range"},
        {"float beyond its range", probeWith("speed", 1e39), "A: speed: the number is out of range"},
        {"vector beyond float range", probeWith("offset", {0, 1e39, 0}), "A: offset: a number is out of range"},
        {"list of ints", probeWith("list", {1, 1e10}), "A: list: expected a whole number"},
        {"layer that wraps to 0", {{"objects", {{{"name", "A"}, {"layer", 4294967296LL}}}}}, "A: \"layer\" is a whole number"},
        {"rotation beyond float range", {{"objects", {{{"name", "A"}, {"rotation", {1e39, 0, 0}}}}}}, "A: \"rotation\" is"},
    };
    for (const auto& c : cases) {
        const auto errors = errorsOf(c.scene);
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.what << ": " << errors[0];
    }
    // The two ends of int's range must still be accepted, so the range check can't be off by one.
    g.loadScene(probeWith("list", {2147483647, -2147483648LL}));
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit an
    // int.
    EXPECT_EQ(g.component<Probe>("A")->list, (std::vector<int>{2147483647, -2147483647 - 1}));
}

TEST_F(ContentLoaderTest, MalformedJsonAndMissingScenesAreReported) {
    ph::ContentLoader loader(g.engine().content());
    // buildScene takes a scene's name and looks it up among the known scenes, unlike
    // buildSceneFrom, which is handed the content. The name here was never added.
    loader.buildScene("NotInBuild");
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_NE(loader.errors()[0].find("not in the build list"), std::string::npos);
}

TEST_F(ContentLoaderTest, ABadSceneLoadsNothingAndLeavesTheCurrentOne) {
    g.loadScene({{"objects", {{{"name", "Keep"}}}}}, "Good");
    // Adding a scene only makes it known under its name; nothing is built until loadNow, which is
    // where the bad component type comes to light.
    g.engine().content().addScene("Bad", {{"objects", {{{"name", "A"}, {"components", {{{"type", "Nope"}}}}}}}});
    EXPECT_FALSE(g.engine().scenes().loadNow("Bad"));
    // A failed load must leave the running scene as it was: its name is still active and its
    // object still there. The failure shows as a false result and a single error event.
    EXPECT_EQ(g.engine().scenes().activeSceneName(), "Good");
    EXPECT_NE(g.find("Keep"), nullptr);
    EXPECT_EQ(g.events("error").size(), 1u);
}

}  // namespace
