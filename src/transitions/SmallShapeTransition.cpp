/*
 * Builds a grid of cubes once, then gives all of them one common scale each frame. start()
 * measures the view and fixes the starting scale before the grid is built, because the new squares
 * take that scale. update() lets the shared rule count TimeLimit down and move initalScale, then
 * copies the result to the squares, until the rule reports the end and the object is destroyed.
 */
#include "transitions/SmallShapeTransition.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Screen.h"
#include "transitions/ShapeTransitionRule.h"

namespace game {

void SmallShapeTransition::fields(ph::Fields& f) {
    f("TimeLimit", TimeLimit)("FadeType", FadeType)("fadeTexture", fadeTexture)("viewCamera", viewCamera);
}

void SmallShapeTransition::start() {
    ph::Camera* cam = viewCamera.get() ? viewCamera.get() : ph::Camera::main();
    if (cam) {
        ScreenSize = cam->screenToWorldPoint(
            {static_cast<float>(ph::Screen::width()), static_cast<float>(ph::Screen::height()), 0.0f});
    } else {
        ph::Engine::get().log().debug("SmallShapeTransition: no camera; the squares start at the origin");
    }
    // A fade out has to be at 0 before the grid is made; an unset type keeps 5 here, which suits
    // the FADE_IN it becomes below.
    if (FadeType == FADE_TYPE::FADE_OUT) initalScale = 0.0f;
    initilaizeShapes();
    // Left at 0, the time would be used up by the first update().
    if (TimeLimit == 0.0f) TimeLimit = 10.0f;
    if (FadeType == FADE_TYPE{}) FadeType = FADE_TYPE::FADE_IN;
}

void SmallShapeTransition::initilaizeShapes() {
    xPos = -ScreenSize.x;
    yPos = -ScreenSize.y;
    auto material = ph::Material::create("Transparent/Diffuse");
    material->mainTexture = fadeTexture;
    const glm::vec3 plane = transform().position();
    for (int32_t line = 0; line < columns; ++line) {
        for (int32_t i = 0; i < rows; ++i) {
            ph::GameObject& cube = ph::Primitives::create(ph::PrimitiveType::Cube, "Square", &gameObject());
            cube.setLayer(gameObject().layer());  // seen by the transition's own camera
            cube.getComponent<ph::MeshRenderer>()->setSharedMaterial(material);
            cube.transform().setLocalScale({initalScale, initalScale, 1.0f});
            cube.transform().setPosition({plane.x + xPos, plane.y + yPos, plane.z});
            cubeList.emplace_back(&cube);
            xPos += offset;
        }
        xPos = -ScreenSize.x;
        yPos += offset;
    }
}

void SmallShapeTransition::update() {
    // With 10 s left, a factor of 0.2 and a frame of 0.1 s, a fade in moves the scale by -(10 /
    // 9.9) * 0.2 * 0.1, about -0.02, so 5 becomes 4.98.
    if (!shapeTransitionFrame(TimeLimit, initalScale, fadeInFact, ph::Time::deltaTime(), static_cast<int>(FadeType))) {
        ph::Engine::get().world().destroy(gameObject());
        return;
    }
    for (const ph::Handle<ph::GameObject>& cube : cubeList)
        if (ph::GameObject* c = cube.get()) c->transform().setLocalScale({initalScale, initalScale, 1.0f});
}

}  // namespace game
