#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The main menu's instructions panel: its close button and the back key hide it, its document
/// button opens the instructions document in the browser (the panel stays open).
class InstructionsPanel : public ph::Behaviour {
public:
    /// The instructions panel is showing.
    static bool instructionPanelPresent;

    void methods(ph::MethodTable& m) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Hides the panel.
    void Cross();
    /// Opens the configured instructions address with the system's browser.
    void OpenImageUrl();
};

}  // namespace game
