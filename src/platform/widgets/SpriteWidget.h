#pragma once
#include "platform/core/Color.h"
#include "platform/render/Canvas.h"
#include "platform/widgets/SpriteRef.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetFields.h"

namespace ph {

/// A sprite of the atlas drawn over the widget's rectangle, tinted, and optionally only partly
/// filled (progress bars fill horizontally from the left, gauges radially).
class SpriteWidget : public Widget {
public:
    SpriteRef sprite;                    ///< atlas entry name; empty draws nothing
    Color color;                         ///< tint with alpha (times the widget's final alpha)
    float fillAmount = 1.0f;             ///< 0 to 1, used by fill methods other than "none"
    FillMethod fillMethod = FillMethod::None;  ///< "none", "horizontal", "vertical" or "radial"

    void fields(Fields& f) override;
    void draw(Canvas& canvas, const WidgetFrame& frame, float alpha) override;
};

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {{FillMethod::None, "none"},
                                                                    {FillMethod::Horizontal, "horizontal"},
                                                                    {FillMethod::Vertical, "vertical"},
                                                                    {FillMethod::Radial360, "radial"}};
};

}  // namespace ph
