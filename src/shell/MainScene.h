#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/widgets/SpriteWidget.h"
#include "shell/PopupPanel.h"

namespace ph {
class AudioSource;
}

namespace game {

/// The main menu, on its user-interface root: menu music and the sound button, the play,
/// large-pet and instructions buttons, the popup operation, and quitting on the back key.
/// The same object carries the audio source with the menu music.
class MainScene : public ph::Behaviour {
public:
    /// The main menu of the current scene (empty once it is gone).
    static ph::Handle<MainScene> _instance;

    // Authored.
    ph::Handle<ph::GameObject> loaderPanel;        ///< the loading panel (carries LoaderPanel)
    ph::Handle<PopupPanel> panelScript;            ///< the popup panel's behaviour
    ph::Handle<ph::GameObject> popUpPanel;         ///< the popup panel's object
    ph::Handle<ph::SpriteWidget> soundSprite;      ///< the sound button (with its Button)
    ph::Handle<ph::GameObject> instructionsPanel;  ///< the instructions panel

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void start() override;
    void update() override;

    /// The play button: to the main room.
    void Play();
    /// The large-pet button: to the large-pet scene.
    void AugmentedReality();
    /// The instructions button: shows the instructions panel.
    void InstructionsOFAugmented();
    /// The sound button: toggles the sound setting and the music (not while the instructions are up).
    void Sound();
    /// Shows the popup: a question with OK and Cancel when `okCancelTrue`, else a notice.
    void ActivatePopup(const std::string& myText, bool okCancelTrue);

private:
    void LoadLevel(const char* sceneName);
    void RefreshSoundSprites();
    [[nodiscard]] ph::AudioSource* music() const;
};

}  // namespace game
