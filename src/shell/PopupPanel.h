#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/widgets/Label.h"

namespace game {

/// The message panel of the menu and of every room: a notice with the lone OK, or a question with
/// OK and Cancel. Its owners (MainScene, RoomUIManager) show it through ActivatePopup; the Cancel
/// and lone OK buttons, and the back key, close it.
class PopupPanel : public ph::Behaviour {
public:
    /// The popup panel is showing.
    static bool popupPanelActive;

    // Authored.
    ph::Handle<ph::Label> poupLabel;              ///< the message
    ph::Handle<ph::GameObject> okButton;          ///< OK of the pair; callers bind its clicks
    ph::Handle<ph::GameObject> cancelButton;      ///< Cancel of the pair (bound to Cancel)
    ph::Handle<ph::GameObject> okCancelParent;    ///< holds the pair, shown for questions
    ph::Handle<ph::GameObject> individualOk;      ///< the lone OK of notices (bound to Cancel)

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Shows the panel with `myText`: with OK and Cancel when `okCancelTrue`, else with the lone
    /// OK. A panel already up takes the new text and layout in place. OK's clicks are left as
    /// they are: a caller that needs OK to act rebinds it after this call.
    void ActivatePopup(const std::string& myText, bool okCancelTrue);
    /// Hides the panel.
    void Cancel();
};

}  // namespace game
