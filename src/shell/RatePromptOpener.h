#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The main menu's control that shows the rating prompt, under the menu's own guard (nothing
/// happens while the loading panel, a popup, the prompt or the instructions are up).
class RatePromptOpener : public ph::Behaviour {
public:
    ph::Handle<ph::GameObject> ratePanel;  ///< the prompt's panel (carries RateMe); authored

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;

    /// Shows the rating prompt.
    void Open();
};

}  // namespace game
