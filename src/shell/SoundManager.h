#pragma once
#include "platform/audio/AudioSourceRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The fairy mini game's sound holder: background music, the fairy's flight and the win jingle.
/// Unlike the rest of the game it treats an absent "Sound" setting as on, so the mini game has
/// music even when it is reached before the main menu ever ran.
class SoundManager : public ph::Behaviour {
public:
    /// The mini game's holder, set when it is created (empty once its scene is gone).
    static ph::Handle<SoundManager> instance;

    // Authored.
    ph::AudioSourceRef bgMusic;   ///< background music
    ph::AudioSourceRef birdFly;   ///< the fairy's flight
    ph::AudioSourceRef winState;  ///< the win jingle
    /// Whether this scene plays sound, decided once at creation.
    bool isSoundOn = false;

    void fields(ph::Fields& f) override;
    void awake() override;

    /// Sound on unless "Sound" is stored as 0; with sound on, the music starts.
    void SetInitSoundSetting();
    /// With sound on: stops everything, then plays the music from its start.
    void PlayBackgroudMusic();
    /// Stops the music, the flight and the jingle.
    void DeactiveAll();
    /// With sound on: the win jingle (a mini game ends).
    void PlayLevelComplete();
    /// With sound on: the flight (the fairy jumps).
    void PlayBirdFly();
    /// With sound on: stops the flight (the fairy lands in a nest).
    void PlayBirdLand();
};

}  // namespace game
