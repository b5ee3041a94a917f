// Touching the large pet on the real large-pet scene, in screen pixels on the pet as drawn: head
// taps and the stars over the head for every pet, the tickle, the 70-pixel swipe, eyes that slap
// only while dragging, sounds on the pet's own source, and the panels that keep touches off.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "largepet/DetectActionsVirtual.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "support/LargePetScene.h"
#include "util/Utility.h"

using game::DetectActionsVirtual;
using test::LargePetScene;

namespace {

constexpr uint32_t kBodyParts = 1u << 8;

class DetectActionsVirtualTest : public ::testing::Test {
protected:
    void enter(int32_t character = 3, int32_t sound = 1) {
        s.reset();  // one engine at a time
        s = std::make_unique<LargePetScene>(std::map<std::string, int32_t>{{"Character", character}, {"Sound", sound}});
        ASSERT_NE(s->pet(), nullptr);
        touch = s->pet()->getComponent<DetectActionsVirtual>();
        ASSERT_NE(touch, nullptr);
        clips = s->clips();
    }
    void TearDown() override {
        s.reset();
        game::LoaderPanel::loaderActive = false;
        game::PopupPanel::popupPanelActive = false;
    }
    test::TestGame& g() { return s->game(); }
    glm::vec2 at(const std::string& part) { return g().pointOf(part); }
    bool onPet(glm::vec2 p) { return static_cast<bool>(game::Utility::GetHit({p, 0.0f}, 100.0f, kBodyParts)); }
    // A point `distance` pixels from `from`, straight left, right, up or down, that misses the pet.
    glm::vec2 offPetPoint(glm::vec2 from, float distance) {
        for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
            const glm::vec2 p = from + dir * distance;
            if (!onPet(p)) return p;
        }
        ADD_FAILURE() << "no point off the pet near " << from.x << "," << from.y;
        return from;
    }
    // Sounds of this clip played on the pet's own audio source.
    int played(const std::string& clip) {
        return g().countEvents("sound", {{"clip", clip}, {"source", s->pet()->path()}});
    }
    bool slapping() { return clips->isPlaying("SlapL") || clips->isPlaying("SlapR"); }
    ph::ParticleSystem* stars() {
        ph::GameObject* o = touch->starParticlesObject();
        return o ? o->getComponentInChildren<ph::ParticleSystem>(true) : nullptr;
    }

    std::unique_ptr<LargePetScene> s;
    DetectActionsVirtual* touch = nullptr;
    ph::ClipPlayer* clips = nullptr;
};

TEST_F(DetectActionsVirtualTest, ThreeHeadTapsBringTheStarsOverTheHeadOfEveryPet) {
    struct Case {
        int32_t character;
        glm::vec2 offset;  // from the pet's origin, world units
    };
    for (const Case& c : {Case{0, {-0.16f, 4.32f}}, Case{1, {1.5f, 3.84f}}, Case{2, {0.42f, 3.88f}},
                          Case{3, {1.5f, 3.5f}}}) {
        SCOPED_TRACE(c.character);
        enter(c.character);
        const std::string quick = touch->hitAnim.name();
        for (int i = 1; i <= 2; ++i) {
            g().tap(at("Bip01 Head"));  // within the ray's 100 units
            EXPECT_TRUE(clips->isPlaying(quick));
            EXPECT_FLOAT_EQ(clips->speed(quick), 2.5f);
            EXPECT_EQ(touch->headTaps(), i);
            EXPECT_EQ(played("punch"), i);
            g().advance(touch->hitAnim.length() / 2.5f + 0.05f);
            EXPECT_TRUE(clips->isPlaying("Idle")) << "back to idle after the shortened quick hit";
        }
        g().tap(at("Bip01 Head"));
        const std::string hard = touch->hitCompleteAnim.name();
        EXPECT_TRUE(clips->isPlaying(hard));
        EXPECT_FLOAT_EQ(clips->speed(hard), 1.0f);
        EXPECT_EQ(touch->headTaps(), 0);
        g().advance(0.25f * touch->hitCompleteAnim.length() - 0.08f);
        EXPECT_EQ(touch->starParticlesObject(), nullptr) << "the stars came early";
        g().advance(0.1f);
        ASSERT_NE(stars(), nullptr);
        EXPECT_TRUE(stars()->isPlaying());
        EXPECT_EQ(played("headhit"), 1);

        const glm::vec3 pet = s->pet()->transform().position();
        const glm::vec3 at3d = touch->starParticlesObject()->transform().position();
        EXPECT_NEAR(at3d.x, pet.x + c.offset.x, 1e-4f);
        EXPECT_NEAR(at3d.y, pet.y + c.offset.y, 1e-4f);
        EXPECT_EQ(at3d.z, 0.0f);
        // As drawn: the middle of the stars' ring is above the head's middle, within the head's
        // width, and less than a head higher (the ring circles the top of the head).
        ph::Camera* camera = ph::Camera::main();
        ph::GameObject* headObject = g().find("Bip01 Head");
        const auto* head = headObject->getComponent<ph::SphereCollider>();
        const glm::vec3 headCentre = headObject->transform().position();
        const glm::vec3 starsOnScreen = camera->worldToScreenPoint(at3d);
        const glm::vec3 headOnScreen = camera->worldToScreenPoint(headCentre);
        const float worldRadius = head->radius * headObject->transform().lossyScale().y;
        const float headRadius = glm::distance(
            glm::vec2(camera->worldToScreenPoint(headCentre + glm::vec3(0, worldRadius, 0))), glm::vec2(headOnScreen));
        EXPECT_GT(starsOnScreen.y, headOnScreen.y + 0.5f * headRadius);
        EXPECT_LT(starsOnScreen.y, headOnScreen.y + 1.8f * headRadius);
        EXPECT_LT(std::abs(starsOnScreen.x - headOnScreen.x), 0.5f * headRadius);
        EXPECT_GT(starsOnScreen.z, 0.0f);
        EXPECT_LT(starsOnScreen.z, headOnScreen.z) << "in front of the head";
    }
}

TEST_F(DetectActionsVirtualTest, ABellyTapTicklesForExactlyOnePointThreeSecondsThenIdle) {
    enter();
    const std::string tickle = touch->tickleAnim.name();
    g().tap(at("Bip01 Spine1"));
    EXPECT_TRUE(clips->isPlaying(tickle));
    EXPECT_EQ(played("tickling"), 1);
    EXPECT_EQ(touch->headTaps(), 0);
    g().advance(1.3f - 2.0f * g().frameTime() - 0.05f);
    EXPECT_TRUE(clips->isPlaying(tickle));
    g().advance(0.1f);
    EXPECT_TRUE(clips->isPlaying("Idle"));
    EXPECT_FALSE(s->pet()->getComponent<ph::AudioSource>()->isPlaying()) << "the return to idle stops the sound";
}

TEST_F(DetectActionsVirtualTest, ASwipeOverAnEarSlapsOnlyWhenLongerThanSeventyPixels) {
    struct Case {
        const char* ear;
        float swipe;
        const char* clip;  // "" for no slap
    };
    for (const Case& c : {Case{"Bip01 L Ear 1", 70.0f, ""}, Case{"Bip01 L Ear 1", 71.0f, "SlapR"},
                          Case{"Bip01 R Ear 1", 70.0f, ""}, Case{"Bip01 R Ear 1", 71.0f, "SlapL"}}) {
        SCOPED_TRACE(std::string(c.ear) + " " + std::to_string(c.swipe));
        enter();
        const glm::vec2 ear = at(c.ear);
        const glm::vec2 start = offPetPoint(ear, c.swipe);
        g().press(start);  // misses the pet: the swipe starts here
        g().step();
        EXPECT_EQ(touch->swipeStart(), start);
        g().move(ear);
        g().step(3);
        g().release();
        g().step();
        if (*c.clip) {
            EXPECT_TRUE(clips->isPlaying(c.clip));
            EXPECT_FLOAT_EQ(clips->speed(c.clip), 5.5f);
            EXPECT_GE(played("slap"), 1);
            EXPECT_EQ(touch->swipeStart(), glm::vec2(0.0f));
            g().advance(1.1f / 5.5f + 0.05f);
            EXPECT_TRUE(clips->isPlaying("Idle")) << "the slap ends by itself";
        } else {
            EXPECT_FALSE(slapping());
            EXPECT_EQ(played("slap"), 0);
        }
    }
}

TEST_F(DetectActionsVirtualTest, EyesSlapWhileDraggingButNotOnTheRelease) {
    enter();
    const glm::vec2 eye = at("Eye Left");
    const glm::vec2 start = offPetPoint(eye, 150.0f);
    // Moved onto the eye and lifted there in the same frame: only the release sees the eye.
    g().press(start);
    g().step();
    g().move(eye);
    g().release();
    g().step(2);
    EXPECT_FALSE(slapping());
    EXPECT_EQ(played("slap"), 0);
    // The same swipe held over the eye for a frame slaps.
    g().press(start);
    g().step();
    g().move(eye);
    g().step();
    EXPECT_TRUE(clips->isPlaying("SlapR"));
    EXPECT_EQ(played("slap"), 1);
    g().release();
    g().step();
}

TEST_F(DetectActionsVirtualTest, APressOnThePetMeasuresTheSwipeFromThePreviousSwipeStart) {
    enter();
    const glm::vec2 ear = at("Bip01 R Ear 1");
    // The pet is new: the swipe start is the screen's corner, far from the ear.
    ASSERT_EQ(touch->swipeStart(), glm::vec2(0.0f));
    ASSERT_GT(glm::length(ear), 70.0f);
    g().press(ear);
    g().step(2);
    EXPECT_TRUE(clips->isPlaying("SlapL"));
    g().release();
    g().step();
}

TEST_F(DetectActionsVirtualTest, NoTouchReachesThePetWhileTheLoadingPanelOrAPopupIsUp) {
    for (bool* flag : {&game::LoaderPanel::loaderActive, &game::PopupPanel::popupPanelActive}) {
        enter();
        *flag = true;
        g().tap(at("Bip01 Head"));
        g().tap(at("Bip01 Spine1"));
        EXPECT_EQ(touch->headTaps(), 0);
        EXPECT_TRUE(clips->isPlaying("Idle"));
        EXPECT_EQ(played("punch") + played("tickling"), 0);
        *flag = false;
        g().tap(at("Bip01 Head"));
        EXPECT_EQ(touch->headTaps(), 1);
    }
}

TEST_F(DetectActionsVirtualTest, WithSoundOffThePetReactsInSilence) {
    enter(3, 0);
    g().tap(at("Bip01 Head"));
    EXPECT_TRUE(clips->isPlaying(touch->hitAnim.name()));
    g().advance(1.0f);
    g().tap(at("Bip01 Spine1"));
    EXPECT_TRUE(clips->isPlaying(touch->tickleAnim.name()));
    EXPECT_EQ(g().countEvents("sound"), 0);
}

TEST_F(DetectActionsVirtualTest, AFleeingPetCanBeTouchedButAHiddenOneCannot) {
    enter();
    s->game().tap("UI Root/Dino");
    g().advance(0.5f);
    g().tap(at("Bip01 Head"));
    EXPECT_EQ(touch->headTaps(), 1) << "within the ray's reach while it runs";
    // Where the run ends, far down the meadow, it is still within the ray's 100 units.
    g().advance(4.5f);
    ASSERT_FALSE(s->dinoOut());
    EXPECT_GT(s->petLocal().z, 55.0f);
    g().tap(at("Bip01 Head"));
    EXPECT_EQ(touch->headTaps(), 2);
    const glm::vec2 head = g().pointOf("Bip01 Head");
    for (auto* c : s->pet()->getComponentsInChildren<ph::Collider>(true)) c->setEnabled(false);
    g().tap(head);
    EXPECT_EQ(touch->headTaps(), 2);
    EXPECT_EQ(touch->swipeStart(), head) << "a press that finds nothing starts a swipe";
}

}  // namespace
