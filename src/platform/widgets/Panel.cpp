/*
 * A panel reads the same fields as a plain widget.
 */
#include "platform/widgets/Panel.h"

namespace ph {

void Panel::fields(Fields& f) { Widget::fields(f); }

}  // namespace ph
