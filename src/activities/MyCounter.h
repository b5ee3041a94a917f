#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class TextMesh;
}

namespace game {

/// The gym's treadmill counter: a text in the room that counts the pet's steps while it walks or
/// runs, faster when the treadmill runs faster. The gym routine starts it, the controller stops it.
class MyCounter : public ph::Behaviour {
public:
    /// The value the treadmill counter shows.
    static int32_t counter;

    void methods(ph::MethodTable& m) override;
    void start() override;
    void update() override;

    /// Counts from 0 again and shows it.
    void StartCounter();
    /// Stops counting; the last value stays shown.
    void StopCounter();
    /// One more step, shown at once.
    void IncrementCounter();

    /// True while counting.
    [[nodiscard]] bool counting() const noexcept { return startCounter; }

private:
    void show();

    ph::Handle<ph::TextMesh> myMesh;
    bool startCounter = false;
    float timer = 0.0f;
};

}  // namespace game
