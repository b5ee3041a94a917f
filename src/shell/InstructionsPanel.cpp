/*
 * Keeps a static flag in step with the panel's enabled state, and closes the panel from its button
 * or the back key. Cross only deactivates the object; onDisable then lowers the flag, so hiding
 * the panel another way keeps it right too.
 */
#include "shell/InstructionsPanel.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/GrownUpCheck.h"
#include "platform/services/Deployment.h"

namespace game {

bool InstructionsPanel::instructionPanelPresent = false;

void InstructionsPanel::methods(ph::MethodTable& m) {
    m.add("Cross", &InstructionsPanel::Cross).add("OpenImageUrl", &InstructionsPanel::OpenImageUrl);
}

void InstructionsPanel::onEnable() { instructionPanelPresent = true; }

void InstructionsPanel::onDisable() { instructionPanelPresent = false; }

void InstructionsPanel::update() {
    if (ph::Input::backKeyDown()) Cross();
}

void InstructionsPanel::Cross() { gameObject().setActive(false); }

void InstructionsPanel::OpenImageUrl() { ph::GrownUpCheck::openLink(ph::Deployment::config().instructionsUrl); }

}  // namespace game
