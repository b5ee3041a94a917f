#include "platform/gui/Gui.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiService.h"

namespace ph {
namespace {

// The immediate-mode calls draw through the engine's GUI service, which must be there.
GuiService& guiService() {
    GuiService* s = service<GuiService>();
    PH_ASSERT(s != nullptr, "the GUI service was not added to the engine");
    return *s;
}

}  // namespace

bool Gui::button(const Rect& r, const std::string& text) { return guiService().button(r, text); }

void Gui::label(const Rect& r, const std::string& text) { guiService().label(r, text); }

Gui::Style& Gui::style() { return guiService().style(); }

}  // namespace ph
