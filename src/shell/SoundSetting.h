#pragma once
#include <cstdint>

namespace game {

/// The stored "Sound" setting and the one way the game reads it. Only 1 and 0 are ever written.
struct SoundSetting {
    /// True when sounds and music may start: "Sound" is exactly 1 (an absent key is off).
    [[nodiscard]] static bool playsSound();
    /// True when the sound buttons show sound as on: "Sound" is anything but 0.
    [[nodiscard]] static bool showsOn();
    /// The sound buttons' toggle: writes 0 when "Sound" is 1, otherwise 1. Returns the value written.
    static int32_t toggle();
    /// Writes 1 when "Sound" is absent (the main menu's first run).
    static void createIfAbsent();
    /// The sprite name of a sound button: "volume-btn" when on, "mute-btn" when off.
    [[nodiscard]] static const char* buttonSprite();
};

}  // namespace game
