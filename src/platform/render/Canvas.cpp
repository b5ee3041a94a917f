/*
 * Holds one process-wide canvas pointer, null until set, without owning it.
 */
#include "platform/render/Canvas.h"

namespace ph {
namespace {
Canvas* gCanvas = nullptr;
}

Canvas* Canvas::get() { return gCanvas; }
void Canvas::set(Canvas* c) { gCanvas = c; }

}  // namespace ph
