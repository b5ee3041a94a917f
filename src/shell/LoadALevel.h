#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace game {

/// The one scene-loading routine of the menu and the rooms: shows the owner's loading panel,
/// loads the scene named `index` in the background and drives the panel's bar with the load's
/// progress, a step each frame starting at once. Start it on the owner
/// (`startRoutine(LoadALevel(loaderPanel, "MainRoom"))`); the new scene replaces the old one,
/// which ends the routine with its owner, so LoaderPanel::asyncLoad stays true until the next
/// room's set-up clears it. The scene must be in the build.
ph::Routine LoadALevel(ph::Handle<ph::GameObject> loaderPanel, std::string index);

}  // namespace game
