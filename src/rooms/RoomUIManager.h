#pragma once
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

/// The user-interface root of a room scene.
class RoomUIManager : public ph::Behaviour {
public:
    /// The room the mini game returns to; unset until a room starts the mini game.
    static std::optional<std::string> previousLoadedLevel;
};

}  // namespace game
