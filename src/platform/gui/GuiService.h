#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Service.h"
#include "platform/gui/Gui.h"
#include "platform/render/Canvas.h"

namespace ph {

/// The state behind Gui's calls: the pointer as this frame's dispatch saw it, whether a press
/// belongs to the GUI, and where its buttons were drawn. Add it before the widget service, so
/// that a press on a GUI button is taken before the widgets see it.
class GuiService final : public Service {
public:
    GuiService();
    ~GuiService() override;
    GuiService(const GuiService&) = delete;
    GuiService& operator=(const GuiService&) = delete;

    [[nodiscard]] const char* name() const override { return "gui"; }
    void onSceneLoading(const Value& scene) override;
    void dispatchPointer() override;
    void beginGui() override;
    void endGui() override;


    bool button(const Gui::Rect& r, const std::string& text);
    void label(const Gui::Rect& r, const std::string& text);
    [[nodiscard]] Gui::Style& style() noexcept { return style_; }
    /// Where the last GUI pass drew its buttons (screen pixels from the bottom left).
    [[nodiscard]] const std::vector<ScreenRect>& buttonRects() const noexcept { return lastButtons_; }

private:
    [[nodiscard]] ScreenRect toScreen(const Gui::Rect& r) const;
    void requireGuiPass() const;

    Gui::Style style_;
    bool inPass_ = false;
    // The pointer this frame, in screen pixels from the bottom left.
    glm::vec2 pointer_{0.0f};
    bool pointerKnown_ = false;
    bool down_ = false, held_ = false, up_ = false, cancelled_ = false, blocked_ = false;
    bool pressOwned_ = false;  // the current press began on a GUI button
    glm::vec2 pressAt_{0.0f};
    bool clickUsed_ = false;   // a button already took this frame's click
    std::vector<ScreenRect> buttons_, lastButtons_;
};

}  // namespace ph
