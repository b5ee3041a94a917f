/*
 * Goes to the stored setting on each call, so no copy of the sound state is kept here.
 */
#include "shell/SoundSetting.h"

#include "platform/core/Settings.h"
#include "shell/SettingKeys.h"

namespace game {

bool SoundSetting::playsSound() { return ph::Settings::get().getInt(keys::Sound) == 1; }

bool SoundSetting::showsOn() { return ph::Settings::get().getInt(keys::Sound) != 0; }

int32_t SoundSetting::toggle() {
    // A stored value other than 0 or 1 counts as not playing, so 5 becomes 1.
    const int32_t next = playsSound() ? 0 : 1;
    ph::Settings::get().setInt(keys::Sound, next);
    return next;
}

void SoundSetting::createIfAbsent() {
    ph::Settings& settings = ph::Settings::get();
    if (!settings.hasKey(keys::Sound)) settings.setInt(keys::Sound, 1);
}

const char* SoundSetting::buttonSprite() { return showsOn() ? "volume-btn" : "mute-btn"; }

}  // namespace game
