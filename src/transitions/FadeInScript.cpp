/*
 * Changes the opacity of an object's renderer each frame and destroys the object when its time is
 * up. start reads the colour once into materialColor; update then moves only the alpha of that
 * copy and writes the whole colour back, so a colour set elsewhere meanwhile is overwritten.
 */
#include "transitions/FadeInScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "transitions/ShapeTransitionRule.h"

namespace game {

void FadeInScript::fields(ph::Fields& f) { f("TimeLimit", TimeLimit)("FadeType", FadeType); }

bool FadeInScript::readColor(ph::Color& out) const {
    if (const auto* mesh = gameObject().getComponent<ph::MeshRenderer>()) {
        out = mesh->material().color;
        return true;
    }
    if (const auto* sprite = gameObject().getComponent<ph::SpriteRenderer>()) {
        out = sprite->color;
        return true;
    }
    return false;
}

// Tries the mesh before the sprite, as readColor does; a different order could write one
// renderer's colour to the other.
void FadeInScript::writeColor(const ph::Color& c) const {
    if (auto* mesh = gameObject().getComponent<ph::MeshRenderer>()) mesh->material().color = c;
    else if (auto* sprite = gameObject().getComponent<ph::SpriteRenderer>()) sprite->color = c;
}

void FadeInScript::start() {
    if (TimeLimit == 0.0f) TimeLimit = 10.0f;
    // The value-initialised type is 0, which matches neither enumerator, so it marks an unset
    // field.
    if (FadeType == FADE_TYPE{}) FadeType = FADE_TYPE::FADE_IN;
    if (!readColor(materialColor))
        ph::Engine::get().log().debug("FadeInScript: \"" + gameObject().name() + "\" has no renderer to fade");
    // A fade in keeps the alpha the renderer already has.
    if (FadeType == FADE_TYPE::FADE_OUT) materialColor.a = 0.0f;
    writeColor(materialColor);
}

void FadeInScript::update() {
    // TimeLimit doubles as the time left. The check follows the subtraction, so the step below
    // only ever gets a time above 0.
    TimeLimit -= ph::Time::deltaTime();
    if (TimeLimit <= 0.0f) {
        ph::Engine::get().world().destroy(gameObject());
        return;
    }
    materialColor.a += shapeTransitionStep(TimeLimit, fadeInFact, ph::Time::deltaTime(), static_cast<int>(FadeType));
    writeColor(materialColor);
}

}  // namespace game
