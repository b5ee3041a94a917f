#include "largepet/LargePetHome.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

void LargePetHome::methods(ph::MethodTable& m) { m.add("Home", &LargePetHome::Home); }

void LargePetHome::update() {
    if (ph::Input::backKeyDown()) Home();
}

void LargePetHome::Home() {
    // The large-pet scene loads the menu directly, without the loading panel; one load is enough
    // when the button and the back key come in the same frame.
    if (leaving_) return;
    leaving_ = true;
    ph::Engine::get().scenes().loadScene("MainScene");
}

}  // namespace game
