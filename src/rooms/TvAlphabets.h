#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class AudioSource;
class TextMesh;
}  // namespace ph

namespace game {

/// The main room's TV. It wobbles, showing its authored text, until the child first taps it; a
/// tap switches it on: the letters "A" to "Z" come one every 0.8 seconds over a run tune, and
/// "Hi!" ends the run. A tap while the letters run switches it off at once with "Hi!".
///
/// It sits on the TV set, whose collider takes the taps and whose own audio source is the switch
/// sound. The letters' object carries the run tune's source and, until the first tap, the wobble
/// (a rotation and a scale tween); the first tap removes both and squares the letters at 39
/// degrees about the vertical, which the set is turned to show face on.
class TvAlphabets : public ph::Behaviour {
public:
    /// The TV of the current main room (empty once its scene is gone).
    static ph::Handle<TvAlphabets> instance;

    // ---- Authored.
    ph::Handle<ph::TextMesh> myMesh;  ///< the screen's text; its object has the run tune's source

    void fields(ph::Fields& f) override;
    void awake() override;
    /// Counts the letters while they run.
    void update() override;
    /// A tap on the TV switches it on or off, unless a panel covers the room.
    void onMouseDown() override;

    /// Starts the letters at "A" with the run tune (silent when sound is off).
    void StartCounter();
    /// Stops the letters and the run tune and shows "Hi!".
    void StopCounter();

    /// The run tune's source (on the letters' object), or nullptr.
    [[nodiscard]] ph::AudioSource* runSound() const;
    /// The letters are running.
    [[nodiscard]] bool running() const noexcept { return startCounter; }
    /// The text last shown by a run ("" before the first advance).
    [[nodiscard]] const std::string& shown() const noexcept { return charVal; }

private:
    void endWobble();
    void show(const std::string& text);

    int32_t counter = 0;       ///< the letter shown: 1 is "A", 26 is "Z"
    bool startCounter = false;
    bool once = false;         ///< the first tap has happened
    float timer = 0.0f;        ///< seconds since the last letter, summed frame by frame
    std::string charVal;
};

}  // namespace game
