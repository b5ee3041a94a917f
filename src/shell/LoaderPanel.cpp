#include "shell/LoaderPanel.h"

namespace game {

bool LoaderPanel::loaderActive = false;
bool LoaderPanel::asyncLoad = false;

}  // namespace game
