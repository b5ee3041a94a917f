/*
 * Answers whether an input handler may act, from flags that other code keeps: static ones on the
 * panels, RateMe and RoomState, and the controller's, fetched through RoomState. Nothing is cached
 * between calls, so a handler must ask at the moment of the press. The guards differ in the flags
 * they read, so swapping one for another changes what blocks a button.
 */
#include "shell/Guards.h"

#include "services/RateMe.h"
#include "shell/InstructionsPanel.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "shell/RoomState.h"

namespace game {

namespace {

RoomState::Flags roomFlags() { return RoomState::flags(); }

bool loader() { return LoaderPanel::loaderActive; }
bool popup() { return PopupPanel::popupPanelActive; }

}  // namespace

bool Guards::mainMenuButtons() {
    return !loader() && !popup() && !RateMe::rateMeOn && !InstructionsPanel::instructionPanelPresent;
}

bool Guards::mainMenuSound() { return !InstructionsPanel::instructionPanelPresent; }

bool Guards::roomBackKey() { return !loader() && !popup() && !roomFlags().coinsPanelActive; }

bool Guards::roomButtons() { return !popup(); }

bool Guards::roomFreeButtons() { return true; }

bool Guards::petTouch() {
    const RoomState::Flags room = roomFlags();
    return !RoomState::toolHeld && !room.isSoapOnBody && !room.coinsPanelActive && !loader() &&
           !popup();
}

bool Guards::petGesture(bool pressInBedroom) {
    // The bedroom exception lifts suspendActions alone: with only that flag set, a bedroom press
    // passes and one elsewhere is refused, while a held tool refuses both.
    return petTouch() && (pressInBedroom || !roomFlags().suspendActions);
}

bool Guards::tvTap() { return !roomFlags().coinsPanelActive && !loader() && !popup(); }

bool Guards::roomObjectTap() { return tvTap(); }

bool Guards::draggablePress() {
    const RoomState::Flags room = roomFlags();
    return !room.isInLoo && !room.coinsPanelActive && !loader() && !popup();
}

// Leaves out the loader and popup that draggablePress checks, so a drag already under way can go
// on when either comes up.
bool Guards::draggableMove() {
    const RoomState::Flags room = roomFlags();
    return !room.isInLoo && !room.coinsPanelActive;
}

bool Guards::characterSelectionButtons() { return !popup(); }

bool Guards::fartDanceButtons() { return !roomFlags().isInLoo && !popup(); }

bool Guards::brushButton() {
    const RoomState::Flags room = roomFlags();
    return !room.isInLoo && !room.isSoapOnBody && !popup();
}

bool Guards::trampolineButton() { return !roomFlags().trampolineActive && !popup(); }

bool Guards::carouselArrows() { return !popup(); }

bool Guards::coinsPanelClose() { return !loader() && !popup(); }

bool Guards::largePetTouch() { return !loader() && !popup(); }

}  // namespace game
