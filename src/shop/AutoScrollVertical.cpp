/*
 * Replaces only the step figures; AutoScroll's inherited routine does the moving.
 */
#include "shop/AutoScrollVertical.h"

namespace game {

StripStep AutoScrollVertical::steps() const { return {360.0f, 1, -300.0f}; }

}  // namespace game
