#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The main menu's instructions panel, which can open the instructions document.
class InstructionsPanel : public ph::Behaviour {
public:
    /// The instructions panel is showing.
    static bool instructionPanelPresent;
};

}  // namespace game
