// Lights shade lit materials; at intensity 0 a light adds nothing and the room goes dark.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Screenshot.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

// Draws small scenes and compares the brightness of pixels read back from a screenshot. Room holds
// a lamp and two spheres of the same grey, one "Standard" and one "Unlit", so the unlit one is the
// control that the lamp must leave alone. Its pixelAt() steps a frame before it captures, so a
// change made to the lamp between two calls shows in the second. The point light test builds its
// own scene and reads both cubes from one capture.
struct Room {
    test::TestGame g{rendertest::drawn()};
    Room() {
        g.loadScene({{"objects",
                      {rendertest::cameraObject(),
                       {{"name", "Lamp"},
                        {"rotation", {0, 0, 0}},  // shining along +z: onto the balls' faces
                        {"components", {{{"type", "Light"}, {"fields", {{"intensity", 1.0}}}}}}},
                       rendertest::meshObject("Lit", "sphere", {0.8, 0.8, 0.8}, "Standard", {-1.5, 0, 0}, 2.0f),
                       rendertest::meshObject("Plain", "sphere", {0.8, 0.8, 0.8}, "Unlit", {1.5, 0, 0}, 2.0f)}}});
    }
    glm::u8vec4 pixelAt(const char* name) {
        g.step();
        const auto shot = ph::Screenshot::capture();
        const glm::vec3 p = ph::Camera::main()->worldToScreenPoint(g.find(name)->transform().position());
        return shot->atScreen(int(p.x), int(p.y));
    }
};

TEST(LightTest, IntensityZeroDarkensLitObjectsOnly) {
    Room room;
    const glm::u8vec4 litOn = room.pixelAt("Lit"), plainOn = room.pixelAt("Plain");
    room.g.component<ph::Light>("Lamp")->intensity = 0.0f;
    const glm::u8vec4 litOff = room.pixelAt("Lit"), plainOff = room.pixelAt("Plain");
    // Relative, so the exact shading doesn't matter: a lit reading of 180 would need a dark one
    // below 120.
    EXPECT_LT(rendertest::brightness(litOff), rendertest::brightness(litOn) * 2 / 3);
    EXPECT_GT(rendertest::brightness(litOff), 60);  // the soft ambient keeps it visible
    EXPECT_TRUE(rendertest::near(plainOn, plainOff));
    // 0.8 of 255 is 204: the unlit ball shows its material colour as it is.
    EXPECT_TRUE(rendertest::near(plainOn, {204, 204, 204, 255}));
}

TEST(LightTest, ADisabledLightIsOffAndAColouredLightTints) {
    Room room;
    const int on = rendertest::brightness(room.pixelAt("Lit"));
    room.g.component<ph::Light>("Lamp")->setEnabled(false);
    EXPECT_LT(rendertest::brightness(room.pixelAt("Lit")), on * 2 / 3);
    // Has to be on again before the tint is read, or the colour would have no light to show in.
    room.g.component<ph::Light>("Lamp")->setEnabled(true);
    room.g.component<ph::Light>("Lamp")->color = {1.0f, 0.2f, 0.2f, 1.0f};
    const glm::u8vec4 red = room.pixelAt("Lit");
    // The ball's own red and green are equal, so the gap comes from the lamp's 1.0 against 0.2.
    EXPECT_GT(int(red.x), int(red.y) + 60);
}

TEST(LightTest, APointLightFadesWithDistance) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects",
                  {rendertest::cameraObject(),
                   {{"name", "Bulb"},
                    {"position", {-2, 0, -2}},
                    {"components", {{{"type", "Light"}, {"fields", {{"type", "point"}, {"range", 4.0}, {"intensity", 1.5}}}}}}},
                   rendertest::meshObject("Near", "cube", {0.8, 0.8, 0.8}, "Standard", {-2, 0, 0}, 1.0f),
                   rendertest::meshObject("Far", "cube", {0.8, 0.8, 0.8}, "Standard", {2.5, 0, 0}, 1.0f)}}});
    g.step();
    const auto shot = ph::Screenshot::capture();
    auto at = [&](const char* n) {
        // Half a unit towards the camera is the middle of the unit cube's front face, the surface
        // that is really seen.
        const glm::vec3 p = ph::Camera::main()->worldToScreenPoint(g.find(n)->transform().position() + glm::vec3(0, 0, -0.5f));
        return rendertest::brightness(shot->atScreen(int(p.x), int(p.y)));
    };
    // The bulb is 1.5 from the near cube's front face, well within its range of 4. The far one's
    // is about 4.7 away (4.5 across, 1.5 deep), so the bulb should add nothing there.
    EXPECT_GT(at("Near"), at("Far") + 100);
}

}  // namespace
