#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The start scene's connectivity check: one GET of the probe address when the scene opens; an
/// answer shows the play button, any failure shows the error text and the try-again button.
/// There is no retry of its own: try again reloads the start scene, which checks anew.
class checkinternet : public ph::Behaviour {
public:
    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void start() override;

    /// Loads the active scene again, by name, at once.
    void tryagain();
    /// Loads the scene with that index of the build list, at once.
    void play(int32_t SceneID);

private:
    ph::Routine CheckConnection();

    // Authored; each hidden until the check decides.
    ph::Handle<ph::GameObject> conexionerrortext;
    ph::Handle<ph::GameObject> tryagainbutton;
    ph::Handle<ph::GameObject> playbutton;
};

}  // namespace game
