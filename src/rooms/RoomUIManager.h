#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class SpriteRenderer;
class SpriteWidget;
}  // namespace ph

namespace game {

/// The user-interface root ("UI Root") of every room scene. Before the room's first frame it
/// builds the room around the chosen pet: makes the pet, places it for the room and hands it to
/// the controller, marks the room's button, hides the locks of bought rooms, puts a sleeping pet
/// to bed and sends the coins won in the mini game flying to the coins button.
class RoomUIManager : public ph::Behaviour {
public:
    /// The room the mini game returns to; unset until a room starts the mini game.
    static std::optional<std::string> previousLoadedLevel;

    // ---- Authored.
    ph::Handle<ph::SpriteWidget> mainRoomSrpite;    ///< room buttons: main room
    ph::Handle<ph::SpriteWidget> gymSprite;         ///< gym
    ph::Handle<ph::SpriteWidget> looSprite;         ///< bathroom
    ph::Handle<ph::SpriteWidget> bedRoomSprite;     ///< bedroom
    ph::Handle<ph::SpriteWidget> playGroundSprite;  ///< playground
    ph::Handle<ph::SpriteWidget> soundSprite;       ///< the sound button
    ph::Handle<ph::SpriteWidget> lightSprite;       ///< the light button, shown in the bedroom only
    ph::Handle<ph::SpriteWidget> freeCoins;         ///< the coins button, where the earned coins fly
    ph::Handle<ph::GameObject> playgroundLock;      ///< lock icons over the locked rooms' buttons
    ph::Handle<ph::GameObject> gymLock;
    ph::Handle<ph::GameObject> popUpPanel;          ///< the popup panel
    ph::Handle<ph::GameObject> loaderPanel;         ///< the loading panel
    int32_t gymCost = 0;         ///< coins
    int32_t playgroundCost = 0;  ///< coins
    ph::Handle<ph::GameObject> roomLight;                   ///< bedroom: the lamp (an object with a Light)
    ph::Handle<ph::GameObject> coinsGeneratedViaMiniGames;  ///< the earned-coins badge, hidden
    ph::Handle<ph::SpriteRenderer> bedBack;                 ///< bedroom: the bed, dimmed with the light
    ph::Handle<ph::SpriteRenderer> bedfront;

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    /// The room's set-up.
    void start() override;

    /// The pet's sleeping pose in bed, the bedroom music, and snoring half a second later.
    void BedroomPosition();
    /// Loops the snoring on the room UI's own audio source, when sound is on.
    void SnoreSound();
    /// Asks the ad wrapper whether a rewarded video is ready (every 2 seconds).
    void checkads();
    /// The earned-coins badge has landed on the coins button: it goes.
    void TweenCompleted();

    // ---- The light and sound buttons.
    /// Bedroom light button: light on to off puts the pet to sleep; off to on wakes it, and it
    /// falls asleep again (switching the light off) 3 seconds later.
    void LightOnOff();
    /// The light button's sprites and the bed's tint follow the lamp's intensity.
    void ChangeLightSprites();
    /// Sound button: toggles the stored setting and the room's sources (not the snoring on the
    /// room UI's own source).
    void Sound();
    /// The sound button's sprites follow the stored setting.
    void SoundButtonSprites();

    /// The pet the set-up made (empty before the set-up, or when the room has none).
    [[nodiscard]] ph::GameObject* character() const { return myCharacter.get(); }

private:
    void createPet(int32_t number);
    void placePet(int32_t number);
    void showEarnedCoins();

    ph::Handle<ph::GameObject> myCharacter;
    std::string roomClicked;
    bool allowaftersec = false;
};

/// Marks a room's button as the current room: its sprite and its normal, hover and disabled
/// sprites take `sprite`; the pressed sprite keeps its authored name.
void markRoomButton(ph::SpriteWidget& button, const std::string& sprite);

}  // namespace game
