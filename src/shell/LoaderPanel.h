#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The loading panel that every scene which loads others carries; its bar shows a load.
class LoaderPanel : public ph::Behaviour {
public:
    /// The loading panel is showing (follows its enabled state, also when its scene goes).
    static bool loaderActive;
    /// A background scene load drives the bar; the next room clears it at its set-up.
    static bool asyncLoad;
};

}  // namespace game
