#include "shell/InstructionsPanel.h"

namespace game {

bool InstructionsPanel::instructionPanelPresent = false;

}  // namespace game
