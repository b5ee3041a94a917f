// The dinosaur chase on the real large-pet scene: the pet made for the stored character, the chase
// and its edges (a second press, the farthest point, the silent cheer, the walk back after the
// cheer's length, a reset during the cheer), and landscape kept through a pause.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/anim/Clip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Button.h"
#include "shop/ScrollButtonAction.h"
#include "support/LargePetScene.h"

using test::LargePetScene;

namespace {

// The local position where the pet rests and to which a reset returns it exactly. A chase raises
// its z from -15, and the walk back lowers it again but ends a fraction beyond -15 rather than on
// it.
constexpr glm::vec3 kHome{-12.3f, 10.0f, -15.0f};

// Also used for Euler angles, where it compares the plain degree values: 0 and 360 count as 360
// apart, although they are the same turn.
bool near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) { return glm::distance(a, b) <= tolerance; }

// Presses the dinosaur button as the child does.
void pressDino(LargePetScene& s) { s.game().tap("UI Root/Dino"); }

// Runs frames until the dinosaur has gone (at most 10 s); false if it never went.
bool untilDinoGone(LargePetScene& s) {
    // The crossing takes about 71 / 15 = 4.7 s, or 284 frames at 60 a second, so the limit of 600
    // only stops a chase that hangs. dinoOut() is read before each step, so the caller gets the
    // scene in the very frame in which the dinosaur went.
    for (int i = 0; i < 600 && s.dinoOut(); ++i) s.game().step();
    return !s.dinoOut();
}

TEST(DinoMoveTest, TheStoredCharacterPicksTheLargePetWhichStandsAtHomeFacingTheChild) {
    struct Case {
        std::map<std::string, int32_t> settings;
        const char* pet;
        // The value expected in the settings and in characterNo once the scene is up. For an
        // absent or unknown character it differs from what was given, because 3 is written back.
        int32_t stored;
    };
    const Case cases[] = {
        {{}, "CatVirtual", 3},  // "Character" absent: the cat, and 3 stored
        {{{"Character", 0}}, "DogVirtual", 0},
        {{{"Character", 1}}, "OwlVirtual", 1},
        {{{"Character", 2}}, "TurtleVirtual", 2},
        {{{"Character", 3}}, "CatVirtual", 3},
        {{{"Character", 9}}, "CatVirtual", 3},  // outside the four: as if absent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet + std::string(" stored ") + std::to_string(c.stored));
        // Made inside the loop, so each scene is destroyed before the next one starts its own
        // engine.
        LargePetScene s(c.settings);
        ASSERT_NE(s.pet(), nullptr);
        EXPECT_EQ(s.pet()->name(), c.pet);
        EXPECT_EQ(s.game().engine().settings().getInt("Character"), c.stored);
        EXPECT_EQ(game::ScrollButtonAction::characterNo, c.stored);
        EXPECT_EQ(s.pet()->parent(), s.game().find("CharacterParent"));
        EXPECT_TRUE(near(s.petLocal(), kHome));
        EXPECT_TRUE(near(s.pet()->transform().localEulerAngles(), {0, 180, 0}, 0.01f));
        EXPECT_TRUE(near(s.pet()->transform().localScale(), {5, 5, 5}));
        EXPECT_TRUE(s.clips()->isPlaying("Idle"));
        EXPECT_FALSE(s.dinoOut());
        EXPECT_EQ(ph::Screen::orientation(), ph::ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(ph::Screen::width(), 960);
        EXPECT_EQ(ph::Screen::height(), 540);
        EXPECT_EQ(s.game().errorCount(), 0u);
    }
}

// Follows one undisturbed chase from the press until the pet rests again. The distances build on
// each other: the pet flees about 71 units at 15 a second, then walks the same 71 back at 10 a
// second.
TEST(DinoMoveTest, AChaseRunsThePetAwayUntilTheDinosaurHasGoneThenItCheersAndWalksBack) {
    LargePetScene s({{"Sound", 1}});
    pressDino(s);
    EXPECT_TRUE(s.dinoOut());
    EXPECT_TRUE(s.clips()->isPlaying("Run"));
    EXPECT_TRUE(near(s.pet()->transform().localEulerAngles(), {0, 0, 0}, 0.01f)) << "turned away from the child";
    EXPECT_EQ(s.sounds("dino-roar"), 1);
    EXPECT_EQ(s.sounds("dino-steps"), 1);
    EXPECT_EQ(s.sounds("scream"), 1);

    // Both move at 15 units a second: the dinosaur left from x 41, the pet away from z -15.
    const glm::vec3 dino0 = s.dinoLocal(), pet0 = s.petLocal();
    // One frame covers 15 / 60 = 0.25 units, so the tolerance of 0.3 lets the measured second be
    // one frame off.
    s.game().advance(1.0f);
    EXPECT_NEAR(dino0.x - s.dinoLocal().x, 15.0f, 0.3f);
    EXPECT_NEAR(s.petLocal().z - pet0.z, 15.0f, 0.3f);
    EXPECT_NEAR(s.petLocal().x, kHome.x, 1e-4f);

    ASSERT_TRUE(untilDinoGone(s));
    // The dinosaur counts as gone once its x has passed -30, which is 71 units from its start at
    // 41. The pet runs for the same time at the same speed, hence the 71 in the next check.
    EXPECT_LT(s.dinoLocal().x, -30.0f);
    // 71 / 15 s of running: the pet stopped at about z 56, short of the farthest point.
    EXPECT_NEAR(s.petLocal().z, -15.0f + 71.0f, 0.6f);
    EXPECT_TRUE(s.clips()->isPlaying("Success"));
    EXPECT_TRUE(near(s.pet()->transform().localEulerAngles(), {0, 180, 0}, 0.01f));
    EXPECT_EQ(s.sounds("yippee"), 1);
    // The cheer plays on the pet's own source with looping off, so it sounds once. A reset turns
    // looping on again.
    ph::AudioSource* own = s.pet()->getComponent<ph::AudioSource>();
    EXPECT_EQ(own->clip()->name(), "yippee");
    EXPECT_FALSE(own->loop());

    const float cheered = s.dino().success.length();
    s.game().advance(cheered + 0.05f);
    EXPECT_TRUE(s.clips()->isPlaying("Walk"));
    EXPECT_TRUE(s.dino().bringTurtleBack);
    // Noted when the walk has already begun, so the second measured next holds walking alone.
    const float z = s.petLocal().z;
    s.game().advance(1.0f);
    EXPECT_NEAR(z - s.petLocal().z, 10.0f, 0.3f) << "walks back at 10 a second";

    // From about z 56 the way home takes 71 / 10 = 7.1 s. With the second measured above, about 9
    // s of walking time have been given, so the pet must be at rest.
    s.game().advance(8.0f);
    EXPECT_FALSE(s.dino().bringTurtleBack);
    EXPECT_TRUE(s.clips()->isPlaying("Idle"));
    // The walk ends in the first frame that finds the pet past -15. A frame moves it 10 / 60 =
    // 0.17 units, so it may stop slightly beyond home but by less than 0.3.
    EXPECT_LT(s.petLocal().z, -15.0f);
    EXPECT_GT(s.petLocal().z, -15.3f);
    EXPECT_EQ(s.game().errorCount(), 0u);
}

TEST(DinoMoveTest, TheDinosaurButtonDuringAChaseDoesNothing) {
    LargePetScene s({{"Sound", 1}});
    pressDino(s);
    s.game().advance(1.5f);
    // After 1.5 s the dinosaur is near x 41 - 22.5 = 18.5, so a crossing started afresh would show
    // up as a larger x.
    const glm::vec3 dino = s.dinoLocal(), pet = s.petLocal();
    auto* button = s.game().component<ph::Button>("UI Root/Dino");
    EXPECT_FALSE(button->interactable) << "greyed while the dinosaur is out";
    pressDino(s);  // two frames
    // This call goes past the greyed button, so Dino() itself has to refuse while a chase is
    // running.
    s.dino().Dino();  // and the operation itself, as another binding would call it
    s.game().step();
    EXPECT_LT(s.dinoLocal().x, dino.x) << "the dinosaur went on instead of starting again at 41";
    EXPECT_GT(s.petLocal().z, pet.z);
    EXPECT_EQ(s.sounds("dino-roar"), 1);
    EXPECT_EQ(s.sounds("scream"), 1);
    EXPECT_EQ(s.clipStarts("Run"), 1);
    ASSERT_TRUE(untilDinoGone(s));
    // The button gets one more frame after the dinosaur has gone before its state is read.
    s.game().step();
    EXPECT_TRUE(button->interactable) << "bright again once it has gone";
}

// One chase from home cannot reach the limit at z 60, because the dinosaur has gone when the pet
// is at about 56. Only a start closer to 60 gets there in time.
TEST(DinoMoveTest, AtTheFarthestPointThePetStopsTurnsBackAndStaysUntilTheWalkBack) {
    LargePetScene s({{"Sound", 1}});
    // A first chase, and a second one started from where the walk back has got to (near z 53):
    // the pet flees from there and reaches z 60 while the dinosaur still crosses.
    pressDino(s);
    ASSERT_TRUE(untilDinoGone(s));
    s.game().advance(s.dino().success.length() + 0.3f);
    ASSERT_TRUE(s.dino().bringTurtleBack);
    pressDino(s);
    ASSERT_TRUE(s.clips()->isPlaying("Run"));
    float farthest = 0.0f;
    // From z 53 the pet needs 7 / 15 = 0.47 s, about 28 frames, to reach 60. The limit of 120
    // frames is 2 s, well within the 4.7 s crossing, so the dinosaur must still be out afterwards.
    for (int i = 0; i < 120 && !s.clips()->isPlaying("Idle"); ++i) s.game().step();
    ASSERT_TRUE(s.clips()->isPlaying("Idle")) << "it never stopped running";
    farthest = s.petLocal().z;
    EXPECT_GE(farthest, 60.0f);
    // The stop comes in the first frame at or past 60, and a frame of running adds at most 0.25.
    EXPECT_LT(farthest, 60.3f);
    EXPECT_TRUE(near(s.pet()->transform().localEulerAngles(), {0, 180, 0}, 0.01f));
    EXPECT_TRUE(s.dinoOut());

    // It waits there through the rest of the chase and the cheer.
    ASSERT_TRUE(untilDinoGone(s));
    EXPECT_FLOAT_EQ(s.petLocal().z, farthest);
    s.game().advance(s.dino().success.length() - 0.1f);
    EXPECT_FLOAT_EQ(s.petLocal().z, farthest);
    s.game().advance(0.5f);
    EXPECT_TRUE(s.clips()->isPlaying("Walk"));
    EXPECT_LT(s.petLocal().z, farthest);
}

TEST(DinoMoveTest, WithSoundOffTheCheerIsSilentAndTheWalkBackWaitsForTheLengthOfSuccess) {
    struct Case {
        const char* what;
        float successLength;  // 0: the scene's own clip
    };
    for (const Case& c : {Case{"the scene's cheer", 0.0f}, Case{"a longer clip than Success", 2.5f}}) {
        SCOPED_TRACE(c.what);
        LargePetScene s({{"Sound", 0}});
        if (c.successLength > 0.0f) {
            // Only the name and the length are filled in. "Success" is still expected to play in
            // this case, so the field sets how long the pet waits, not which clip is seen.
            auto longer = std::make_shared<ph::Clip>();
            longer->name = "Longer";
            longer->length = c.successLength;
            s.dino().success = ph::ClipRef(longer);
        }
        const float wait = s.dino().success.length();
        ASSERT_GT(wait, 0.0f);
        pressDino(s);
        ASSERT_TRUE(untilDinoGone(s));
        EXPECT_TRUE(s.clips()->isPlaying("Success"));
        EXPECT_TRUE(s.dino().isInvoking("TurtleBack"));
        EXPECT_EQ(s.game().countEvents("sound"), 0) << "no roar, steps, scream or cheer";
        // The two advances close in on the moment from both sides: with the 2.5 s clip there is no
        // walk at 2.45 s, and there is one at 2.55 s.
        s.game().advance(wait - 0.05f);
        EXPECT_FALSE(s.clips()->isPlaying("Walk"));
        EXPECT_FALSE(s.dino().bringTurtleBack);
        s.game().advance(0.1f);
        EXPECT_TRUE(s.clips()->isPlaying("Walk"));
        EXPECT_TRUE(s.dino().bringTurtleBack);
    }
}

TEST(DinoMoveTest, AfterAResetDuringTheCheerThePendingWalkBackPlaysWalkAndAtOnceIdle) {
    LargePetScene s({{"Sound", 1}});
    pressDino(s);
    ASSERT_TRUE(untilDinoGone(s));
    s.game().step(10);
    ASSERT_TRUE(s.clips()->isPlaying("Success"));
    s.game().tap("UI Root/Reset");
    EXPECT_TRUE(s.clips()->isPlaying("Idle"));
    EXPECT_TRUE(near(s.petLocal(), kHome));
    EXPECT_TRUE(near(s.pet()->transform().localEulerAngles(), {0, 180, 0}, 0.01f));
    EXPECT_TRUE(s.pet()->getComponent<ph::AudioSource>()->loop());
    EXPECT_FALSE(s.pet()->getComponent<ph::AudioSource>()->isPlaying());
    ASSERT_TRUE(s.dino().isInvoking("TurtleBack")) << "a reset does not cancel the walk back";

    // Counted after the reset has started its own Idle, so a further Idle can only come from the
    // walk back.
    const int walks = s.clipStarts("Walk"), idles = s.clipStarts("Idle");
    for (int i = 0; i < 120 && s.clipStarts("Walk") == walks; ++i) s.game().step();
    ASSERT_EQ(s.clipStarts("Walk"), walks + 1);
    EXPECT_TRUE(s.dino().bringTurtleBack);
    // TurtleBack starts Walk and raises the flag; the movement comes with the next frame. Its
    // first step takes the pet from -15 to about -15.17, which is already past home, so the walk
    // ends there.
    s.game().step();
    EXPECT_EQ(s.clipStarts("Idle"), idles + 1) << "the walk back ends in its first frame";
    EXPECT_TRUE(s.clips()->isPlaying("Idle"));
    EXPECT_FALSE(s.dino().bringTurtleBack);
    EXPECT_LT(s.petLocal().z, kHome.z);
    EXPECT_GT(s.petLocal().z, kHome.z - 0.3f);
}

TEST(DinoMoveTest, AChaseStartedDuringTheCheerGetsItsOwnCheerAndWalkBack) {
    LargePetScene s({{"Sound", 1}});
    pressDino(s);
    ASSERT_TRUE(untilDinoGone(s));
    s.game().step(10);
    ASSERT_TRUE(s.dino().isInvoking("TurtleBack"));
    pressDino(s);  // the first cheer's walk back would come in the middle of this chase
    EXPECT_FALSE(s.dino().isInvoking("TurtleBack"));
    // Longer than what was left of the first cheer, so a walk back that had outlived the press
    // would have begun by now.
    s.game().advance(2.0f);
    // The pet starts near z 56 and needs only about 4 / 15 = 0.27 s to reach 60, where it goes
    // idle, so either clip is right here.
    EXPECT_TRUE(s.clips()->isPlaying("Run") || s.clips()->isPlaying("Idle"));
    EXPECT_FALSE(s.dino().bringTurtleBack);
    ASSERT_TRUE(untilDinoGone(s));
    const float z = s.petLocal().z;
    s.game().advance(s.dino().success.length() - 0.1f);
    EXPECT_FLOAT_EQ(s.petLocal().z, z) << "it cheers where it stopped";
    s.game().advance(0.3f);
    EXPECT_TRUE(s.clips()->isPlaying("Walk"));
}

TEST(DinoMoveTest, AResetDuringAChaseBringsEverythingHomeButLetsTheScreamDieAway) {
    LargePetScene s({{"Sound", 1}});
    pressDino(s);
    s.game().advance(1.0f);
    s.dino().ResetAll();
    EXPECT_FALSE(s.dinoOut());
    EXPECT_TRUE(near(s.petLocal(), kHome));
    EXPECT_TRUE(s.clips()->isPlaying("Idle"));
    EXPECT_FALSE(s.dino().dinoWalk->isPlaying());
    EXPECT_FALSE(s.dino().dinoRoar->isPlaying());
    // The reset stops the dinosaur's steps and roar, but for the scream it only takes looping off,
    // so the sound plays on to the end of its clip.
    ph::AudioSource* scream = s.dino().turtleScream.get();
    EXPECT_TRUE(scream->isPlaying());
    EXPECT_FALSE(scream->loop());
    // One full clip length is enough wherever the playback stood at the reset.
    s.game().advance(scream->clip()->length());
    EXPECT_FALSE(scream->isPlaying()) << "the scream ends by itself";
    // At rest a new chase can start.
    pressDino(s);
    EXPECT_TRUE(s.dinoOut());
}

TEST(DinoMoveTest, PausingAndResumingKeepsLandscape) {
    LargePetScene s({});
    // Pausing and resuming must each restore landscape, so the screen is turned to portrait before
    // both calls.
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "resumed");
        ph::Screen::setOrientation(ph::ScreenOrientation::Portrait);  // the device turned meanwhile
        s.game().engine().sendApplicationPause(paused);
        EXPECT_EQ(ph::Screen::orientation(), ph::ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(ph::Screen::width(), 960);
    }
}

TEST(DinoMoveTest, WithoutAnyPetTheSceneRunsAndItsButtonsDoNothing) {
    // A scene that lost its pet templates and has no authored pet.
    test::TestGame g;
    // CharacterParent is empty, so there is no pet to find, while both DinoMove and ShowLargePet
    // are present and have to cope with that.
    ASSERT_TRUE(g.loadScene({{"objects",
                              {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
                               {{"name", "CharacterParent"}},
                               {{"name", "DinoPath"}, {"children", {{{"name", "Dino"}, {"active", false}}}}},
                               {{"name", "Show"},
                                {"components",
                                 {{{"type", "DinoMove"},
                                   {"fields", {{"myDino", "DinoPath/Dino"}, {"characterParent", "CharacterParent"}}}},
                                  {{"type", "ShowLargePet"}}}}}}}},
                            "VirtualReality"));
    g.step();
    game::DinoMove* dino = game::DinoMove::_instance.get();
    ASSERT_NE(dino, nullptr);
    EXPECT_EQ(dino->pet(), nullptr);
    int lines = 0;
    // The lack of a pet is reported by a single debug line and not as an error: the error count at
    // the end is still 0.
    for (const ph::Value& e : g.events("debug"))
        if (e.value("text", std::string()).find("no large pet") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    dino->Dino();
    g.step(30);
    // The dinosaur was authored inactive. If it is still so after 30 frames, Dino() started no
    // chase.
    EXPECT_FALSE(g.find("DinoPath")->child(0)->activeSelf());
    dino->ResetAll();
    // Called directly, since without a chase there is no cheer that would schedule it.
    dino->TurtleBack();
    g.step(30);
    EXPECT_EQ(g.errorCount(), 0u);
}

TEST(DinoMoveTest, ThePetIsMadeHiddenAndUntouchable) {
    // The scene without its showing component: the pet stays as the set-up leaves it.
    ph::Value scene = LargePetScene::sceneFile();
    // Keeps just the first component of "Show", so this relies on the scene file listing the one
    // that makes the pet first.
    for (ph::Value& o : scene["objects"])
        if (o["name"] == "Show") o["components"] = ph::Value::array({o["components"][0]});
    LargePetScene s({}, scene);
    ASSERT_NE(s.pet(), nullptr);
    // The argument true takes in parts on inactive objects, such as closed eyes, which must be
    // switched off as well.
    const auto renderers = s.pet()->getComponentsInChildren<ph::Renderer>(true);
    const auto colliders = s.pet()->getComponentsInChildren<ph::Collider>(true);
    // Without these counts the loops below would pass on empty lists.
    ASSERT_GT(renderers.size(), 50u);
    ASSERT_EQ(colliders.size(), 6u) << "head, belly, two ears, two eyes";
    for (ph::Renderer* r : renderers) EXPECT_FALSE(r->enabled()) << r->gameObject().path();
    for (ph::Collider* c : colliders) EXPECT_FALSE(c->enabled()) << c->gameObject().path();
}

}  // namespace
