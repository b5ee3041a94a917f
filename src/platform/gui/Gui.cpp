#include "platform/gui/Gui.h"

#include "platform/core/Assert.h"
#include "platform/gui/GuiService.h"

namespace ph {
namespace {

GuiService& service() {
    GuiService* s = GuiService::instance();
    PH_ASSERT(s != nullptr, "the GUI service was not added to the engine");
    return *s;
}

}  // namespace

bool Gui::button(const Rect& r, const std::string& text) { return service().button(r, text); }

void Gui::label(const Rect& r, const std::string& text) { service().label(r, text); }

Gui::Style& Gui::style() { return service().style(); }

}  // namespace ph
