/*
 * Covers the view by jumping the camera one view to the side, onto a mask put there, and then
 * slides the camera back to where it was. start() records the camera's position, applies the
 * defaults, measures the view, makes the mask and makes the jump, in that order, since later steps
 * read what earlier ones set. update() moves the camera home against the chosen direction until
 * passedStart() reports the end, and the object is destroyed.
 */
#include "transitions/TranslationTransitionScript.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using Direction = TranslationTransitionScript::TRASLATION_DIRECTION;

void TranslationTransitionScript::fields(ph::Fields& f) {
    f("Speed", Speed)("TranslationDirection", TranslationDirection)("MaskTexture", MaskTexture);
    f("viewCamera", viewCamera);
}

glm::vec3 TranslationTransitionScript::directionVector(TRASLATION_DIRECTION d) {
    switch (d) {
        case Direction::RIGHT: return {1, 0, 0};
        case Direction::UP: return {0, 1, 0};
        case Direction::DOWN: return {0, -1, 0};
        default: return {-1, 0, 0};
    }
}

ph::Camera* TranslationTransitionScript::camera() const {
    if (ph::Camera* own = viewCamera.get()) return own;
    return ph::Camera::main();
}

void TranslationTransitionScript::start() {
    ph::Engine& engine = ph::Engine::get();
    ph::Camera* cam = camera();
    if (!cam) {
        // Nothing to slide: leave no mask over the scene.
        engine.log().debug("TranslationTransitionScript: no camera to move; the transition ends at once");
        engine.world().destroy(gameObject());
        return;
    }
    // Both copies are taken before setCameraPosition() moves the camera; camInitialPos then stays
    // as it is and marks the finish.
    camPos = camInitialPos = cam->transform().position();
    if (TranslationDirection == TRASLATION_DIRECTION{}) TranslationDirection = Direction::LEFT;
    if (Speed == 0.0f) Speed = 10.0f;
    engine.log().debug("Speed=" + ph::floatToText(Speed));
    const glm::vec3 corner = cam->screenToWorldPoint(
        {static_cast<float>(ph::Screen::width()), static_cast<float>(ph::Screen::height()), 0.0f});
    ScreenSize = 2.0f * corner;
    createMask();
    setCameraPosition(*cam);
}

void TranslationTransitionScript::createMask() {
    ph::World& world = ph::Engine::get().world();
    ph::GameObject& made = world.createObject("Mask");
    made.setLayer(gameObject().layer());  // seen by the transition's own camera
    auto* sprite = made.addComponent<ph::SpriteRenderer>();
    if (!MaskTexture.empty()) {
        sprite->sprite = MaskTexture;
        const glm::vec2 drawn = sprite->renderedSize();
        // A picture drawn 4 units wide in a view 10 units wide is scaled by 2.5; one with a size
        // of 0 keeps its scale, as the division would fail.
        if (drawn.x > 0.0f && drawn.y > 0.0f)
            made.transform().setLocalScale({ScreenSize.x / drawn.x, ScreenSize.y / drawn.y, 1.0f});
    }
    made.setParent(&gameObject(), true);
    mask = &made;
}

// The mask and camPos get the same shift, so the mask ends up 1 unit beyond the camera in z,
// straight ahead of it. With the camera at x 0, LEFT and a view 10 wide, both land at x -10.
void TranslationTransitionScript::setCameraPosition(ph::Camera& cam) {
    glm::vec3 maskAt{camPos.x, camPos.y, camPos.z + 1.0f};
    switch (TranslationDirection) {
        case Direction::RIGHT: maskAt.x += ScreenSize.x, camPos.x += ScreenSize.x; break;
        case Direction::UP: maskAt.y += ScreenSize.y, camPos.y += ScreenSize.y; break;
        case Direction::DOWN: maskAt.y -= ScreenSize.y, camPos.y -= ScreenSize.y; break;
        default: maskAt.x -= ScreenSize.x, camPos.x -= ScreenSize.x; break;
    }
    if (ph::GameObject* m = mask.get()) m->transform().setPosition(maskAt);
    cam.transform().setPosition(camPos);
}

// The comparisons are strict, so a camera standing exactly on its start isn't past it yet and the
// end comes with a later step.
bool TranslationTransitionScript::passedStart(const glm::vec3& p) const {
    switch (TranslationDirection) {
        case Direction::RIGHT: return p.x < camInitialPos.x;
        case Direction::UP: return p.y < camInitialPos.y;
        case Direction::DOWN: return p.y > camInitialPos.y;
        default: return p.x > camInitialPos.x;
    }
}

void TranslationTransitionScript::update() {
    ph::Camera* cam = camera();
    if (!cam) return;
    ph::Transform& t = cam->transform();
    // Along the camera's own axes: back towards the scene, against the mask's way out.
    const glm::vec3 step = -directionVector(TranslationDirection) * Speed * ph::Time::deltaTime();
    // With LEFT, a speed of 10 and a frame of 0.1 s the step is (1, 0, 0), so x goes from -10 to
    // -9.
    t.setPosition(t.position() + t.rotation() * step);
    camPos = t.position();
    if (!passedStart(camPos)) return;
    t.setPosition(camInitialPos);
    camPos = camInitialPos;
    ph::Engine::get().world().destroy(gameObject());
}

}  // namespace game
