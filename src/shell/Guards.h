#pragma once

namespace game {

/// The modal-state checks that buttons, touch handlers and back keys make before acting. Each
/// returns true when every flag of its set is false, that is when the handler may act; a handler
/// that gets false does nothing at all (no sound, no log, no change). A room without a live
/// controller reads as all of the controller's flags false.
///
/// The panels' own back-key handling (popup, instructions, rating prompt) checks nothing.
struct Guards {
    /// Main menu: play, large-pet scene and instructions buttons, and the back key that quits.
    /// Loading panel, popup, rating prompt and instructions panel all down.
    [[nodiscard]] static bool mainMenuButtons();
    /// Main menu: the sound button. Only the instructions panel blocks it.
    [[nodiscard]] static bool mainMenuSound();
    /// Room: the back key. Loading panel, popup and coins panel (or carousel) all down.
    [[nodiscard]] static bool roomBackKey();
    /// Room: back, main room, bathroom, bedroom, gym, playground and coins buttons. Popup down.
    [[nodiscard]] static bool roomButtons();
    /// Room: mini-game, light and sound buttons. Nothing blocks them.
    [[nodiscard]] static bool roomFreeButtons();
    /// Touch on the pet: no tool dragged, no foam, no coins panel, no loading panel, no popup.
    [[nodiscard]] static bool petTouch();
    /// Touch on the pet for one gesture: petTouch(), and then the controller's suspension, which
    /// a press in the bedroom ignores (so a sleeping pet can be woken).
    [[nodiscard]] static bool petGesture(bool pressInBedroom);
    /// Tap on the TV: no coins panel, no loading panel, no popup.
    [[nodiscard]] static bool tvTap();
    /// Tap on a tappable room object: no coins panel, no loading panel, no popup.
    [[nodiscard]] static bool roomObjectTap();
    /// Press on a draggable object: pet not on the toilet, no coins panel, no loading panel, no popup.
    [[nodiscard]] static bool draggablePress();
    /// Drag and release of a draggable object: pet not on the toilet, no coins panel (the object's
    /// own canMove is checked by the object).
    [[nodiscard]] static bool draggableMove();
    /// Character selection, walk and run buttons: popup down.
    [[nodiscard]] static bool characterSelectionButtons();
    /// Fart and dance buttons: pet not on the toilet, popup down.
    [[nodiscard]] static bool fartDanceButtons();
    /// Brush button: pet not on the toilet, no foam, popup down.
    [[nodiscard]] static bool brushButton();
    /// Trampoline button: the trampoline not running, popup down.
    [[nodiscard]] static bool trampolineButton();
    /// Carousel next and previous buttons: popup down (the carousel checks its own bounds).
    [[nodiscard]] static bool carouselArrows();
    /// Coins panel close button: no loading panel, no popup.
    [[nodiscard]] static bool coinsPanelClose();
    /// Touch in the large-pet scene: no loading panel, no popup.
    [[nodiscard]] static bool largePetTouch();
};

}  // namespace game
