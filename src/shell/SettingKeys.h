#pragma once

namespace game::keys {

// The stored settings' keys, spelled once. Every value is a 32-bit integer; an absent key reads 0.

/// 1 sound on, 0 off; the main menu creates it with 1 on its first run.
inline constexpr const char* Sound = "Sound";
/// The coin balance.
inline constexpr const char* MyCoins = "MyCoins";
/// The character number of the pet last chosen; absent means the cat.
inline constexpr const char* Character = "Character";
/// Present once the gym room is bought.
inline constexpr const char* Gym = "Gym";
/// Present once the playground room is bought.
inline constexpr const char* PlayGround = "PlayGround";
/// Present once the owl is bought.
inline constexpr const char* Owl = "Owl";
/// Present once the turtle is bought.
inline constexpr const char* Turtle = "Turtle";
/// The best score of the fairy mini game.
inline constexpr const char* Score = "Score";

}  // namespace game::keys
