#include "shell/PopupPanel.h"

namespace game {

bool PopupPanel::popupPanelActive = false;

}  // namespace game
