#include "shop/ScrollButtonAction.h"

namespace game {

int32_t ScrollButtonAction::characterNo = 0;

}  // namespace game
