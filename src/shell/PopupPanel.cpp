/*
 * Shows one message panel in two layouts and keeps popupPanelActive in step with its enabled
 * state. ActivatePopup brings it up, and the Cancel method takes it down for both the buttons and
 * the back key. Guards elsewhere read the flag to hold back input under the popup.
 */
#include "shell/PopupPanel.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace game {

bool PopupPanel::popupPanelActive = false;

namespace {

void show(const ph::Handle<ph::GameObject>& object, bool on) {
    if (ph::GameObject* o = object.get()) o->setActive(on);
}

}  // namespace

void PopupPanel::fields(ph::Fields& f) {
    f("poupLabel", poupLabel)("okButton", okButton)("cancelButton", cancelButton)("okCancelParent", okCancelParent)(
        "individualOk", individualOk);
}

void PopupPanel::methods(ph::MethodTable& m) { m.add("Cancel", &PopupPanel::Cancel); }

void PopupPanel::onEnable() { popupPanelActive = true; }

void PopupPanel::onDisable() { popupPanelActive = false; }

void PopupPanel::update() {
    if (!ph::Input::backKeyDown()) return;
    Cancel();
    // The key was for the popup: a panel under it (the coins panel) must not close on it too.
    ph::Input::get().setBackKeyTaken(true);
}

void PopupPanel::ActivatePopup(const std::string& myText, bool okCancelTrue) {
    gameObject().setActive(true);
    // The two layouts exclude each other, and both are set on each call, so a question replacing a
    // notice hides the lone OK.
    show(individualOk, !okCancelTrue);
    show(okCancelParent, okCancelTrue);
    if (ph::Label* label = poupLabel.get()) label->text = myText;
}

void PopupPanel::Cancel() { gameObject().setActive(false); }

}  // namespace game
