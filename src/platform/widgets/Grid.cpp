/*
 * Lays out children by writing their local x and y, one cell for each child that counts.
 */
#include "platform/widgets/Grid.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace ph {

void Grid::fields(Fields& f) {
    f("cellWidth", cellWidth)("cellHeight", cellHeight)("arrangement", arrangement)("maxPerLine", maxPerLine);
    f("hideInactive", hideInactive);
}

void Grid::awake() { reposition(); }

void Grid::reposition() {
    int index = 0;
    for (auto& child : gameObject().children()) {
        // A skipped child does not advance index, so the ones after it close up and leave no gap.
        if (child->destroyMarked() || (hideInactive && !child->activeSelf())) continue;
        // With maxPerLine 3 in rows, index 4 gives along 1 and across 1: x = 200, y = -200 at the
        // default cell size.
        const int along = maxPerLine > 0 ? index % maxPerLine : index;
        const int across = maxPerLine > 0 ? index / maxPerLine : 0;
        const bool rows = arrangement == Arrangement::Horizontal;
        const float x = cellWidth * static_cast<float>(rows ? along : across);
        const float y = -cellHeight * static_cast<float>(rows ? across : along);
        Transform& t = child->transform();
        t.setLocalPosition({x, y, t.localPosition().z});
        ++index;
    }
}

}  // namespace ph
