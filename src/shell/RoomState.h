#pragma once
#include <functional>
#include <optional>
#include <string>

namespace game {

/// What the room in play tells the rest of the game: its controller's flags and whether a bathroom
/// tool is held (the guards read them), and the room the mini game returns to. The rooms' code fills
/// it in; the shell and the mini game only read it, so they need none of that code.
struct RoomState {
    /// The room controller's flags.
    struct Flags {
        bool coinsPanelActive = false;
        bool suspendActions = false;
        bool isInLoo = false;
        bool isSoapOnBody = false;
        bool trampolineActive = false;
    };

    /// Reads the flags of the live controller (the controller sets it up as it wakes).
    static inline std::function<Flags()> controllerFlags;
    /// A bathroom tool is being held; the pet ignores touches meanwhile.
    static inline bool toolHeld = false;

    /// The room the mini game returns to; unset until a room starts the mini game.
    static inline std::optional<std::string> previousLoadedLevel;

    /// The controller's flags, all false when the room has no live controller.
    [[nodiscard]] static Flags flags() { return controllerFlags ? controllerFlags() : Flags{}; }
};

}  // namespace game
