// Clips and state machines named in content: found in the library or written in place, and
// every unknown name a load error that names the file, the object and the field.
#include <gtest/gtest.h>

#include "platform/anim/AnimScenes.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/ClipRef.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Json.h"
#include "support/TestGame.h"

using namespace animtest;
using test::TestGame;

namespace {

// A behaviour that holds clips by reference, as the pet's profile does.
class ClipHolder : public ph::Behaviour {
public:
    // The field names matter to the tests: load errors quote them after the object's path. A
    // reference missing from the content stays unset and reads as false.
    ph::ClipRef hitAnim;
    ph::ClipRef towelAnim;
    void fields(ph::Fields& f) override { f("hitAnim", hitAnim)("towelAnim", towelAnim); }
};

class ClipRefTest : public ::testing::Test {
protected:
    // Scene content names its components by type, so ClipHolder has to be registered before a test
    // builds a scene that uses it.
    void SetUp() override {
        ph::ComponentRegistry::global().add<ClipHolder>("ClipHolder");
        assets().addClip("Hit", clip("Hit", 0.8f, "once"));
        // The library key and the clip's own name differ on purpose: content finds the clip as
        // CatTowel, while the reference then reports Towel.
        assets().addClip("CatTowel", clip("Towel", 2.0f, "once"));
    }
    ph::AnimationAssets& assets() { return ph::service<ph::AnimationService>()->assets(); }
    // Builds the scene with a separate loader and hands back its error lines, so a bad scene can
    // be examined without going through the scene service. The name room.json serves as the label
    // that opens each line.
    std::vector<std::string> errorsOf(const Value& scene) {
        ph::ContentLoader loader(g.engine().content());
        loader.buildSceneFrom(scene, "room.json");
        return loader.errors();
    }
    TestGame g;
};

// A scene with the single object Pet, whose ClipHolder gets the given fields.
Value holder(Value fields) {
    return {{"objects", {{{"name", "Pet"}, {"components", {{{"type", "ClipHolder"}, {"fields", std::move(fields)}}}}}}}};
}

TEST_F(ClipRefTest, NamesAClipOfTheLibraryOrOneWrittenInPlace) {
    ASSERT_TRUE(g.loadScene(holder({{"hitAnim", "Hit"}, {"towelAnim", "CatTowel"}})));
    auto* h = g.component<ClipHolder>("Pet");
    EXPECT_EQ(h->hitAnim.name(), "Hit");
    EXPECT_FLOAT_EQ(h->hitAnim.length(), 0.8f);
    EXPECT_EQ(h->towelAnim.name(), "Towel") << "a file may name its clip otherwise";
    ASSERT_TRUE(g.loadScene(holder({{"hitAnim", clip("Poke", 0.3f, "once")}})));
    // The second load replaced the first scene, so the component has to be looked up again.
    h = g.component<ClipHolder>("Pet");
    EXPECT_EQ(h->hitAnim.name(), "Poke");
    EXPECT_FALSE(h->towelAnim) << "absent: unset";
    EXPECT_FLOAT_EQ(h->towelAnim.length(), 0.0f);
}

// Each row has exactly one mistake and must give exactly one error, so a mistake that sets off
// follow-up errors fails as well.
TEST_F(ClipRefTest, UnknownNamesAreLoadErrorsNamingFileObjectAndField) {
    // The state asks for Idel, a name that the player in its row does not have.
    const Value machineWithClip = {{"layers", {{{"states", {{{"name", "Idle"}, {"clip", "Idel"}}}}}}}};
    struct Case {
        const char* what;
        Value scene;
        const char* error;  // the whole line begins with the file, the object path and the field
    };
    // Clips in a list are counted from 1 in the messages. The last two rows differ in where a
    // state looks: "clip" must name one that the player on the same object has, while "motion" is
    // looked up by itself and fails as an unknown clip name.
    const Case cases[] = {
        {"a behaviour's clip", holder({{"hitAnim", "Hitt"}}), "room.json: Pet: hitAnim: no clip named \"Hitt\""},
        {"a clip path out of the folder", holder({{"hitAnim", "../Hit"}}), "room.json: Pet: hitAnim: clip name \"../Hit\""},
        {"a player's clip", figureScene({"Hit", "Wave"}), "room.json: Fig: clips: clip 2: no clip named \"Wave\""},
        {"two clips of one name", figureScene({"Hit", slide("Hit", 1.0f)}), "room.json: Fig: clips: two clips are named"},
        {"a track on a missing object", figureScene({clip("Nod", 1, "once", {track("Body/Head", "rotation", {{0, {0, 0, 0}}})})}),
         "room.json: Fig: clips: clip \"Nod\" has a track on \"Body/Head\", which is not under Fig"},
        {"the default clip", figureScene({"Hit"}, {{"defaultClip", "Idle"}}),
         "room.json: Fig: defaultClip: the player has no clip \"Idle\""},
        {"a state machine file", figureScene({"Hit"}, Value::object(), {{{"type", "StateMachine"}, {"fields", {{"machine", "Pet"}}}}}),
         "room.json: Fig: machine: no state machine named \"Pet\""},
        {"a state's clip", figureScene({"Hit"}, Value::object(), {{{"type", "StateMachine"}, {"fields", {{"machine", machineWithClip}}}}}),
         "room.json: Fig: machine: state \"Base.Idle\" drives the clip \"Idel\", which the clip player on Fig lacks"},
        {"a state's motion", figureScene({"Hit"}, Value::object(),
                                         {{{"type", "StateMachine"},
                                           {"fields", {{"machine", {{"layers", {{{"states", {{{"name", "Fly"}, {"motion", "Flap"}}}}}}}}}}}}}),
         "room.json: Fig: machine: layer \"Base\": state \"Fly\": no clip named \"Flap\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = errorsOf(c.scene);
        // The message picks its text by whether the list is empty, because errors[0] does not
        // exist when no error came back.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string("no error") : errors[0] + " ...");
        // rfind with position 0 can match only at the start, so this checks that the line begins
        // with the expected text and leaves its ending free.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

// Loading through the scene service must report failure to the caller and add one error to the
// game's count for the one bad name.
TEST_F(ClipRefTest, ABadSceneDoesNotLoad) {
    const size_t before = g.errorCount();
    EXPECT_FALSE(g.engine().scenes().loadNow("Bad", holder({{"hitAnim", "Hitt"}})));
    EXPECT_EQ(g.errorCount(), before + 1);
}

TEST_F(ClipRefTest, StateMachinesComeFromTheLibraryToo) {
    // Idle drives Hit, which the figure's player has, and Sleep names no clip at all; both are
    // accepted, so the error list stays empty.
    assets().addMachine("Pet", {{"parameters", {{"idle", "trigger"}}},
                                {"layers", {{{"states", {{{"name", "Idle"}, {"clip", "Hit"}}, {{"name", "Sleep"}}}}}}}});
    EXPECT_TRUE(errorsOf(figureScene({"Hit"}, Value::object(), {{{"type", "StateMachine"}, {"fields", {{"machine", "Pet"}}}}})).empty());
}

}  // namespace
