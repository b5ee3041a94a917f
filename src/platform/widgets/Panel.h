#pragma once
#include "platform/widgets/Widget.h"

namespace ph {

/// A container widget. Its `depth` orders it and everything below it against other panels: all
/// widgets under a panel of higher depth draw above (and take the pointer before) those under a
/// lower one; inside a panel, widgets order by their own depth, then tree order. Panel depths
/// compare absolutely (a panel nested in another compares with every panel). Its alpha fades
/// everything below it. It draws nothing itself; with blocksInput it takes presses that land on
/// it and on nothing above it (a modal popup's backdrop).
class Panel : public Widget {
public:
    void fields(Fields& f) override;
};

}  // namespace ph
