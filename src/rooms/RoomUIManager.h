#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/RoomLights.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"

namespace ph {
class SpriteRenderer;
class SpriteWidget;
}  // namespace ph

namespace game {

class PopupPanel;

/// The user-interface root ("UI Root") of every room scene. Before the room's first frame it
/// builds the room around the chosen pet: makes the pet, places it for the room and hands it to
/// the controller, marks the room's button, hides the locks of bought rooms, puts a sleeping pet
/// to bed and sends the coins won in the mini game flying to the coins button. Its buttons move
/// the child between the rooms, sell the gym and the playground and open the coins panel.
class RoomUIManager : public ph::Behaviour, public RoomLights {
public:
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
    /// The pet woke: the pending snoring start is dropped and the room UI's snoring loop stops.
    void StopSnoring() override;
    /// Asks the ad wrapper whether a rewarded video is ready (every 2 seconds).
    void checkads();
    /// The earned-coins badge has landed on the coins button: it goes.
    void TweenCompleted();

    // ---- The light and sound buttons.
    /// Bedroom light button: light on to off puts the pet to sleep; off to on wakes it, and it
    /// falls asleep again (switching the light off) 3 seconds later.
    void LightOnOff();
    /// The light button's sprites, the bed's tint and the whole bedroom's brightness (the sun
    /// through the window, and so the walls and the pet, and every picture but the stars) follow
    /// the lamp's intensity.
    void ChangeLightSprites() override;
    /// The bedroom lamp (roomLight), or nullptr.
    [[nodiscard]] ph::GameObject* lamp() const override { return roomLight.get(); }
    /// Sound button: toggles the stored setting and the room's sources (not the snoring on the
    /// room UI's own source).
    void Sound();
    /// The sound button's sprites follow the stored setting.
    void SoundButtonSprites();

    // ---- Navigation between the rooms, buying rooms, the coins panel.
    // Every scene change runs through LoadALevel on the room's loading panel. The buttons but the
    // mini game's do nothing while the popup is up.

    /// The room's back key: back to the main menu, unless a panel covers the room.
    void update() override;
    /// Back button: to the main menu.
    void Back();
    /// Room buttons: to the main room, the bathroom, the bedroom (the last two after an
    /// interstitial, when one is ready).
    void MainRoom();
    void BathRoom();
    void BedRoom();
    /// Gym button: to the gym once it is bought, else the question whether to buy it.
    void Gym();
    /// Playground button: to the playground (after an interstitial) once it is bought, else the
    /// question whether to buy it.
    void PlayRoom();
    /// Mini-game button: remembers this room for the way back, then to the fairy mini game.
    void MiniGames();
    /// Coins button: opens the coins panel over the room in place of its main button panel.
    void GetCoins();
    /// The purchase question's OK: buys the room asked about when the balance is above its price;
    /// otherwise offers a video for coins (when one has been seen ready) or says the coins are short.
    void BuyRoom();
    /// A second after the video offer: its OK starts the video from now on.
    void AllowAfterASec();
    /// The video offer's OK (once allowed): a rewarded video worth 30 coins.
    void WatchVideo();
    /// Shows the room's popup: a question with OK and Cancel when `okCancelTrue`, else a notice.
    void ActivatePopup(const std::string& myText, bool okCancelTrue);

    /// The pet the set-up made (empty before the set-up, or when the room has none).
    [[nodiscard]] ph::GameObject* character() const { return myCharacter.get(); }

private:
    void createPet(int32_t number);
    void placePet(int32_t number);
    void showEarnedCoins();
    void dimBedroom(bool lit);

    // Navigation and buying rooms.
    static void navigationMethods(ph::MethodTable& m);
    void LoadLevel(const char* sceneName);
    void askToBuy(const char* room, int32_t price);
    void bindOk(void (RoomUIManager::*method)());
    void grantVideoCoins(bool rewarded);
    [[nodiscard]] PopupPanel* popup() const;

    ph::Handle<ph::GameObject> myCharacter;
    std::string roomClicked;
    bool allowaftersec = false;
    std::optional<float> sunIntensity;          ///< the bedroom sun's authored intensity
    std::vector<std::pair<ph::ObjectId, ph::Color>> litTints;  ///< the room's pictures as authored
};

/// Marks a room's button as the current room: its sprite and its normal, hover and disabled
/// sprites take `sprite`; the pressed sprite keeps its authored name.
void markRoomButton(ph::SpriteWidget& button, const std::string& sprite);

}  // namespace game
