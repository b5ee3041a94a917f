#pragma once
#include "platform/core/Component.h"
#include "platform/widgets/WidgetFields.h"

namespace ph {

/// Lays its children out in cells: the first child at the grid's origin, the next one cell to
/// the right ("horizontal": rows, going down after `maxPerLine` cells) or one cell down
/// ("vertical": columns, going right after `maxPerLine`). Only x and y are set; z stays. Lays out
/// once when it wakes and again on reposition() (after changing cells or children).
class Grid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };

    float cellWidth = 200.0f;   ///< local units
    float cellHeight = 200.0f;  ///< local units
    Arrangement arrangement = Arrangement::Horizontal;  ///< "horizontal" or "vertical"
    int maxPerLine = 0;         ///< cells per row (or column); 0 is one line
    bool hideInactive = true;   ///< inactive children take no cell

    void fields(Fields& f) override;
    void awake() override;

    /// Places the children now.
    void reposition();
};

template <>
struct EnumNames<Grid::Arrangement> {
    static constexpr std::pair<Grid::Arrangement, const char*> values[] = {
        {Grid::Arrangement::Horizontal, "horizontal"}, {Grid::Arrangement::Vertical, "vertical"}};
};

}  // namespace ph
