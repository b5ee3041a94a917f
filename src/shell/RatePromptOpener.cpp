/*
 * Activates the rating prompt's panel on a button press, if the main menu's guard allows it.
 */
#include "shell/RatePromptOpener.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

#include "shell/Guards.h"

namespace game {

void RatePromptOpener::fields(ph::Fields& f) { f("ratePanel", ratePanel); }

void RatePromptOpener::methods(ph::MethodTable& m) { m.add("Open", &RatePromptOpener::Open); }

void RatePromptOpener::Open() {
    if (!Guards::mainMenuButtons()) return;
    // With no live panel behind the handle, the press does nothing.
    if (ph::GameObject* panel = ratePanel.get()) panel->setActive(true);
}

}  // namespace game
