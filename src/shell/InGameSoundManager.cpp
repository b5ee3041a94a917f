/*
 * Publishes the room's authored clips through a static handle.
 */
#include "shell/InGameSoundManager.h"

#include "platform/core/Fields.h"

namespace game {

ph::Handle<InGameSoundManager> InGameSoundManager::_instance;

void InGameSoundManager::fields(ph::Fields& f) {
    f("snoring", snoring)("fart", fart)("yippee", yippee)("tickling", tickling)("loo", loo)("jump", jump);
    f("flush", flush)("gym", gym)("slap", slap)("punch", punch)("dance", dance)("headhit", headhit);
}

// Set in start, so code that runs earlier in the scene cannot count on it.
void InGameSoundManager::start() { _instance = this; }

}  // namespace game
