#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The message panel of the menu and of every room: a notice with OK, or a question with OK and Cancel.
class PopupPanel : public ph::Behaviour {
public:
    /// The popup panel is showing.
    static bool popupPanelActive;
};

}  // namespace game
