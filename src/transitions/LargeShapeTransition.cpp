/*
 * Resizes a flat shape each frame to the scale kept in initalScale, with shapeTransitionFrame
 * deciding whether the transition goes on; when it reports the end, the object is destroyed.
 */
#include "transitions/LargeShapeTransition.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "transitions/ShapeTransitionRule.h"

namespace game {

void LargeShapeTransition::fields(ph::Fields& f) { f("TimeLimit", TimeLimit)("FadeType", FadeType)("Shape", Shape); }

void LargeShapeTransition::start() {
    // An unset type is not FADE_OUT here and becomes FADE_IN below, so it keeps the start scale of
    // 3.
    if (FadeType == FADE_TYPE::FADE_OUT) initalScale = 0.0f;
    if (TimeLimit == 0.0f) TimeLimit = 10.0f;
    if (FadeType == FADE_TYPE{}) FadeType = FADE_TYPE::FADE_IN;
    if (!Shape.get()) ph::Engine::get().log().debug("LargeShapeTransition: no shape to scale; only the time runs");
}

void LargeShapeTransition::update() {
    if (!shapeTransitionFrame(TimeLimit, initalScale, fadeInFact, ph::Time::deltaTime(), static_cast<int>(FadeType))) {
        ph::Engine::get().world().destroy(gameObject());
        return;
    }
    // The handle is resolved every frame, so a shape that is missing is skipped while the
    // transition still runs to its end.
    if (ph::GameObject* shape = Shape.get()) shape->transform().setLocalScale({initalScale, 1.0f, initalScale});
}

}  // namespace game
