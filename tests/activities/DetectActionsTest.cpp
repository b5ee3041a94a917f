// The pet's profile: the authored clips and poses of each room pet, and the head stars.
#include <gtest/gtest.h>

#include "activities/DetectActions.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/ParticleSystem.h"
#include "shop/ScrollButtonAction.h"
#include "support/TestGame.h"

using game::DetectActions;
using test::TestGame;

namespace {

class DetectActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestGame::Options o;
        o.realAssets = true;
        g = std::make_unique<TestGame>(std::move(o));
        g->step();
        // Only the dog is in this scene, with no room controller, so whatever happens to the pet
        // comes from its profile. Its position is the base for the star heights below.
        g->loadScene(ph::Value::parse(R"({"objects": [{"template": "Dog", "position": [1, -2, 0.5]}]})"), "Profile");
        pet = g->component<DetectActions>("Dog");
        ASSERT_NE(pet, nullptr);
    }
    std::unique_ptr<TestGame> g;
    DetectActions* pet = nullptr;
};

TEST_F(DetectActionsTest, EveryPetKnowsItsReactionsByTheNamesItsClipPlayerPlays) {
    for (const char* name : {"Dog", "Owl", "Turtle", "Cat"}) {
        SCOPED_TRACE(name);
        // Each pet is made from its template; the dog here is a second one beside the fixture's.
        ph::GameObject* o = g->engine().scenes().instantiate(name);
        ASSERT_NE(o, nullptr);
        auto* profile = o->getComponent<DetectActions>();
        auto* clips = o->getComponent<ph::ClipPlayer>();
        ASSERT_NE(profile, nullptr);
        ASSERT_NE(clips, nullptr);
        for (const ph::ClipRef* clip : {&profile->tickleAnim, &profile->hitAnim, &profile->fartAnim,
                                        &profile->slapAnimLeft, &profile->slapAnimRight, &profile->hitCompleteAnim,
                                        &profile->towelAnim}) {
            // A reaction is played by name but timed by length, so the profile's clip and the clip
            // player's must agree on both, or the return to idle would come early or late.
            EXPECT_TRUE(clips->has(clip->name())) << clip->name();
            EXPECT_FLOAT_EQ(clips->length(clip->name()), clip->length());
        }
        EXPECT_EQ(profile->hitCompleteAnim.name(), "Hit");  // the stars look for "Hit"
        EXPECT_EQ(profile->slapAnimLeft.name(), "SlapL");
        EXPECT_EQ(profile->slapAnimRight.name(), "SlapR");
        EXPECT_EQ(profile->fartAnim.name(), "Fart");
        // Only part of the name is required, so a pet may have a towel clip with a longer name.
        EXPECT_NE(profile->towelAnim.name().find("Towel"), std::string::npos);
        for (const char* clip : {"Idle", "Idle2", "Sleep", "Fart", "Loo", "Brushing", "Success", "Walk", "Run",
                                 "Jump", "Fall", "SlapL", "SlapR"})
            EXPECT_TRUE(clips->has(clip)) << clip;
        ASSERT_TRUE(profile->myTowel);
        EXPECT_FALSE(profile->myTowel->activeSelf());
        EXPECT_GT(profile->myScaleInLoo.y, 0.0f);
    }
}

// headStars() creates the object, while starParticlesObject() only reports it. Stopping or placing
// stars must not create them as a side effect.
TEST_F(DetectActionsTest, StoppingStarsThatNeverShoneDoesNothing) {
    EXPECT_EQ(pet->starParticlesObject(), nullptr);
    pet->StopStar();
    pet->StarsPos();
    EXPECT_EQ(pet->starParticlesObject(), nullptr);
    EXPECT_EQ(g->find("Headstars"), nullptr);
}

TEST_F(DetectActionsTest, TheStarsStandSevenAboveThePetsFeetWhateverThePet) {
    ph::GameObject* stars = pet->headStars();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(pet->headStars(), stars);  // made once, then reused
    // The pet's feet rise by one each round and the stars follow 7 above: for number 0, -2 + 7 =
    // 5, and for number 3, 1 + 7 = 8. The pet's x and z never change, so the stars' stay at 0.2
    // and -2.
    for (int number = 0; number < 4; ++number) {
        game::ScrollButtonAction::characterNo = number;
        pet->transform().setPosition({1.0f, -2.0f + static_cast<float>(number), 0.5f});
        pet->StarsPos();
        const glm::vec3 p = stars->transform().position();
        EXPECT_NEAR(p.x, 0.2f, 1e-5f);
        EXPECT_NEAR(p.y, 5.0f + static_cast<float>(number), 1e-5f);
        EXPECT_NEAR(p.z, -2.0f, 1e-5f);
    }
    // Number 5 is no known pet, so StarsPos must leave the stars where they were put.
    game::ScrollButtonAction::characterNo = 5;
    stars->transform().setPosition({3.0f, 3.0f, 3.0f});
    const glm::vec3 before = stars->transform().position();
    pet->StarsPos();
    EXPECT_EQ(stars->transform().position(), before);
    // The number is static and this fixture's SetUp doesn't reset it, so the test puts the cat's
    // back for those that follow.
    game::ScrollButtonAction::characterNo = 3;
}

TEST_F(DetectActionsTest, StopStarStopsTheParticlesAndKeepsTheObject) {
    ph::GameObject* stars = pet->headStars();
    auto* particles = stars->getComponentInChildren<ph::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->sprite.value, "fx-star");
    particles->play();
    // Emission needs some frames before there are particles to count.
    g->step(10);
    EXPECT_GT(particles->particleCount(), 0u);
    pet->StopStar();
    // Emission is checked, not the particle count, as particles already in the air may live on
    // after the stop.
    EXPECT_FALSE(particles->isEmitting());
    g->step();
    EXPECT_EQ(pet->starParticlesObject(), stars);
    // The stars go with their pet.
    g->world().destroy(pet->gameObject());
    // The destruction takes effect with this step; searching before it could still find the stars.
    g->step();
    EXPECT_EQ(g->find("Headstars"), nullptr);
}

}  // namespace
