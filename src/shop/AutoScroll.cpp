/*
 * Moves a strip with a timed routine. onEnable counts the grid's children and starts ScrollMe by
 * name; after each interval the routine reads the current local x, asks steps().next for a target
 * and hands it to a spring. The direction lives in moveRight, which next flips at the ends;
 * onDisable stops the routine under the same name.
 */
#include "shop/AutoScroll.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/SpringPanel.h"

namespace game {

namespace {

const std::string kScrollMe = "ScrollMe";

void warn(const std::string& text) { ph::Engine::get().log().warning(text); }

}  // namespace

void AutoScroll::methods(ph::MethodTable& m) { m.add(kScrollMe, &AutoScroll::ScrollMe); }

void AutoScroll::onEnable() {
    const ph::Grid* grid = gameObject().getComponentInChildren<ph::Grid>(true);
    if (!grid) {
        // Content without a grid: nothing to count, so the strip stays where it is.
        warn("the scrolling strip " + gameObject().path() + " has no grid under it");
        return;
    }
    const StripStep strip = steps();
    if (grid->cellWidth != strip.itemWidth)
        warn("the scrolling strip " + gameObject().path() + " moves by " + std::to_string(strip.itemWidth) +
             " but its grid's cells are " + std::to_string(grid->cellWidth) + " wide");
    keepOnScrolling = true;
    startRoutine(kScrollMe);
    // Counting after the start is in time, because the routine waits kInterval before it reads
    // loadedTextures.
    loadedTextures = static_cast<int>(grid->gameObject().childCount());
}

void AutoScroll::onDisable() {
    stopRoutine(kScrollMe);
    keepOnScrolling = false;
}

StripStep AutoScroll::steps() const { return {gridWidth, 2, -400.0f}; }

ph::Routine AutoScroll::ScrollMe() {
    for (;;) {
        co_await ph::seconds(kInterval);
        if (!keepOnScrolling) co_return;
        const glm::vec3 at = transform().localPosition();
        // An empty result is a turn: moveRight has flipped and the strip rests for one more
        // interval.
        if (const std::optional<float> x = steps().next(at.x, loadedTextures, moveRight))
            ph::SpringPanel::begin(gameObject(), {*x, at.y, at.z}, kSpring);
    }
}

}  // namespace game
