#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class Label;
class SpriteWidget;
}  // namespace ph

namespace game {

/// The fairy mini game as a whole: its seven screens and the flags that say which is up, the
/// fade over every screen change, the timer and height labels, the reset of the play field, the
/// end of a game with its score, best score and coins, the making of new nests, and the back key.
class GameManager : public ph::Behaviour {
public:
    /// A list of scene objects: screens to switch, nests.
    using Objects = std::vector<ph::Handle<ph::GameObject>>;

    static constexpr float kNestSpacing = 5.5f;  ///< height between two nests, world units
    static constexpr float kPlayGravityScale = 1.3f;
    /// The room the way out returns to when no room started the mini game.
    static constexpr const char* kFallbackRoom = "MainRoom";

    /// Coins earned in mini games since the last room set-up (the room shows them, then clears).
    static int32_t coinsGenerated;
    /// The live manager (empty once its scene is gone).
    static ph::Handle<GameManager> instance;

    /// Games finished during this visit of the scene.
    int32_t count = 0;

    // ---- Authored.
    ph::Handle<ph::GameObject> bird;              ///< the fairy (with its Bird)
    ph::Handle<ph::GameObject> mainPanel;         ///< main menu
    ph::Handle<ph::GameObject> gamePlayPanel;     ///< the play field: parent of the fairy and the nests
    ph::Handle<ph::GameObject> gamePlayUI;        ///< the play overlay (timer, height, pause, tap area)
    ph::Handle<ph::GameObject> gamePause;         ///< pause screen
    ph::Handle<ph::GameObject> gameState;         ///< game-over screen
    ph::Handle<ph::GameObject> instructionPanel;  ///< instructions screen
    ph::Handle<ph::GameObject> highScorePanel;    ///< best-score screen
    ph::Handle<ph::Label> timeLable, timeLable2;          ///< elapsed time (two labels, one text)
    ph::Handle<ph::Label> distanceLable, distanceLable2;  ///< height reached
    ph::Handle<ph::Label> scoreLable, coinsLabel;         ///< game over: score and coins
    ph::Handle<ph::Label> scoreLabelBold, coinsLabelBold;
    ph::Handle<ph::Label> hScoreLable, hScoreLabelBold;   ///< best score
    ph::Handle<ph::Label> instructionLabel, instructionLabelBold;
    ph::Handle<ph::SpriteWidget> FadeInFadeOutImage;  ///< over everything; only its alpha changes
    Objects defaultList;    ///< the three nests the play field is authored with, lowest first
    Objects generatedNest;  ///< every nest of this game, lowest first (the defaults, then new ones)
    std::string nest;       ///< the template a new nest is made from
    bool isPrevNestStatic = false;  ///< the last new nest stands still
    bool isGameRunning = false;     ///< a game is on: the fairy takes taps, the labels count
    float starTime = 0.0f;          ///< game time at which this game started, seconds

    // ---- Which screen is up.
    bool isInstructionOrHighScore = false;
    bool isGamePlay = false;
    bool isGamePaused = false;
    bool isFadding = false;
    bool isGameOver = false;

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void awake() override;
    void start() override;
    void update() override;
    /// Leaving the scene never leaves the game frozen.
    void onDestroy() override;

    // ---- Buttons.
    void OnPlay();
    void OnInstruction();
    void OnHighScore();
    void OnBackToMain();
    void OnPause();
    void OnContinue();
    void OnMenu();
    void OnReplay();
    /// Back to the room the mini game was started from (the main room when none did).
    void GoBackToGame();

    // ---- Called by the fairy, the nests and itself.
    /// The fairy's crash is over: score, best score and coins.
    void GameComplete();
    /// Makes the next nest 5.5 above the top one: static or swinging, at random.
    void GenerateNewNest();
    /// Stores `score` as the best score when it beats the stored one (or none is stored).
    void CheckForScoreUpdate(int32_t score);
    /// Resets the play field: the fairy back under it, only the default nests, all able to
    /// make a nest again.
    void InitConfig();
    void UpdateTimer();
    void UpdateDistance();
    /// The back key, by the screen that is up.
    void BackButton();

    /// Fades the view out, swaps the screens, then starts FadeOut.
    ph::Routine FadeIn(Objects oldScreen, Objects newScreen, bool isOnPlay);
    /// Puts the fairy at its start (when a game begins) and fades the view back in.
    ph::Routine FadeOut(bool isOnPlay);

    /// A value cut (not rounded) to two decimals, in the game's short number form ("12.34", "3").
    [[nodiscard]] static std::string twoDecimals(float value);

private:
    void setFadeAlpha(float alpha);
    void placeCameraAtStart();
    void fade(Objects oldScreen, Objects newScreen, bool isOnPlay);
};

}  // namespace game
