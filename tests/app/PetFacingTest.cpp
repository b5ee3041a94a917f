// Every pet looks at the child: in each of the five rooms awake, asleep in the bedroom (at the bed
// pose the room gives it) and awake again when the light comes on (at the room's fixed turn). The
// face looks along the head joint's +z; the child is the room camera.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "activities/AnimationHandler.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "rooms/RoomUIManager.h"
#include "support/TestGame.h"

using test::TestGame;

namespace {

const char* const kPets[] = {"Dog", "Owl", "Turtle", "Cat"};
const char* const kRooms[] = {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"};
constexpr float kAwakeFacing = 0.9f;   // within about 25 degrees of the camera
constexpr float kAsleepFacing = 0.75f;  // lying back on the pillow, within about 40 degrees

class PetFacingTest : public ::testing::Test {
protected:
    void enter(const std::string& room, int32_t pet) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = room;
        o.settings = {{"Character", pet}, {"Sound", 0}, {"Gym", 1}, {"PlayGround", 1}};
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->advance(0.5f);
        ASSERT_EQ(g->engine().scenes().activeSceneName(), room);
    }
    // How squarely the pet's face looks at the camera: 1 straight at it, 0 side on.
    float facing() {
        ph::GameObject* head = g->find("Bip01 Head");
        ph::GameObject* camera = g->find("Main Camera");
        if (!head || !camera) return -2.0f;
        const glm::vec3 toChild = glm::normalize(camera->transform().position() - head->transform().position());
        return glm::dot(glm::normalize(head->transform().forward()), toChild);
    }
    bool asleep() {
        game::AnimationHandler* room = game::AnimationHandler::_instance.get();
        ph::GameObject* pet = room ? room->myCharacter.get() : nullptr;
        auto* clips = pet ? pet->getComponent<ph::ClipPlayer>() : nullptr;
        return clips && clips->isPlaying("Sleep");
    }
    std::unique_ptr<TestGame> g;
};

TEST_F(PetFacingTest, EveryPetFacesTheChildInEveryRoomAwake) {
    for (const char* room : kRooms) {
        if (std::string(room) == "BedRoom") continue;  // the bedroom opens with the pet asleep
        for (int32_t pet = 0; pet < 4; ++pet) {
            SCOPED_TRACE(std::string(kPets[pet]) + " in " + room);
            enter(room, pet);
            EXPECT_GE(facing(), kAwakeFacing);
        }
    }
}

TEST_F(PetFacingTest, EveryPetFacesTheChildAsleepInBedAndWhenTheLightComesOn) {
    for (int32_t pet = 0; pet < 4; ++pet) {
        SCOPED_TRACE(kPets[pet]);
        enter("BedRoom", pet);
        ASSERT_TRUE(asleep());
        EXPECT_GE(facing(), kAsleepFacing) << "asleep at the bed pose";
        auto* ui = g->component<game::RoomUIManager>("UI Root");
        ASSERT_NE(ui, nullptr);
        ui->LightOnOff();  // off: still asleep
        g->advance(0.2f);
        EXPECT_GE(facing(), kAsleepFacing) << "asleep in the dark";
        ui->LightOnOff();  // on: awake, standing at the room's fixed turn
        g->advance(0.2f);
        ASSERT_FALSE(asleep());
        EXPECT_GE(facing(), kAwakeFacing) << "awake when the light comes on";
    }
}

}  // namespace
