#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace app {

/// One input event the monkey plays, as a child would: the pointer events, the back key, the
/// system's interruptions and a jump to another scene. Positions are pixels from the bottom left.
struct MonkeyEvent {
    enum class Kind {
        Tap,          ///< press and release at one point (`target` names what it aimed at, if anything)
        DoubleTap,    ///< two quick taps at one point
        LongHold,     ///< a press held for `frames` frames with a trembling finger
        Drag,         ///< press at `from`, move to `to` over `frames` frames, release
        Back,         ///< the device's back key
        Cancel,       ///< a press the system takes away after `frames` frames
        PauseResume,  ///< the game goes to the background for `frames` frames and comes back
        SceneJump,    ///< load `scene` at once
        Idle,         ///< no input for `frames` frames (timers and routines run)
    };

    Kind kind = Kind::Tap;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    int frames = 1;
    std::string target;  ///< the object aimed at (its path), empty for "anywhere"
    std::string scene;   ///< SceneJump: the scene to load

    /// One line for the report: "#12 tap (270, 480) on UI Root/Play".
    [[nodiscard]] std::string describe(long long number) const;
    /// The kind's name in the report and in docs/monkey.md.
    [[nodiscard]] static const char* kindName(Kind kind);
};

}  // namespace app
