#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetFields.h"

namespace ph {

/// Text in the widget's rectangle. '\n' breaks lines; with a wrap width, lines also break at
/// that width (the text block is then that wide instead of the widget's width).
class Label : public Widget {
public:
    enum class AlignX { Left, Center, Right };
    enum class AlignY { Bottom, Middle, Top };

    std::string text;            ///< UTF-8
    float fontSize = 32.0f;      ///< line height in local units (virtual pixels)
    Color color;                 ///< with alpha (times the widget's final alpha)
    AlignX alignX = AlignX::Center;  ///< "left", "center" or "right"
    AlignY alignY = AlignY::Middle;  ///< "top", "middle" or "bottom"
    float wrapWidth = 0.0f;      ///< local units; 0 keeps lines whole

    void fields(Fields& f) override;
    [[nodiscard]] LocalRect localRect() const override;
    void draw(Canvas& canvas, const WidgetFrame& frame, float alpha) override;
};

template <>
struct EnumNames<Label::AlignX> {
    static constexpr std::pair<Label::AlignX, const char*> values[] = {
        {Label::AlignX::Left, "left"}, {Label::AlignX::Center, "center"}, {Label::AlignX::Right, "right"}};
};
template <>
struct EnumNames<Label::AlignY> {
    static constexpr std::pair<Label::AlignY, const char*> values[] = {
        {Label::AlignY::Bottom, "bottom"}, {Label::AlignY::Middle, "middle"}, {Label::AlignY::Top, "top"}};
};

}  // namespace ph
