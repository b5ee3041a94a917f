/*
 * Runs the mini game from menu to score: the buttons set the screen flags and start a fade, FadeIn
 * swaps the screens once the view is covered, and FadeOut sets a new game going. From then on
 * update refreshes the time and height labels until GameComplete turns the height shown into
 * score, best score and coins. Nests call GenerateNewNest, which builds on the last entry of
 * generatedNest, and InitConfig cuts that list back to the defaults for the next game. Fades
 * advance on game time, so a way out of a pause that fades must restore the time scale first.
 */
#include "minigame/GameManager.h"

#include <algorithm>
#include <cmath>

#include "minigame/Bird.h"
#include "minigame/MainCamera.h"
#include "minigame/Nest.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/FloatText.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "shell/Coins.h"
#include "shell/RoomState.h"
#include "shell/SettingKeys.h"
#include "shell/SoundManager.h"

namespace game {

int32_t GameManager::coinsGenerated = 0;
ph::Handle<GameManager> GameManager::instance;

namespace {

// Entries of generatedNest from this index on count as made during play, and InitConfig destroys
// them. Keep it equal to the length of defaultList: with four defaults and 3 here, a reset would
// destroy the fourth.
constexpr size_t kDefaultNests = 3;
constexpr glm::vec3 kCameraStart{0.0f, 0.0f, -10.0f};
constexpr float kFadeRate = 3.0f;  // a third of a second each way
// Where new nests go: a static one anywhere across the view, a moving one swinging as wide.
constexpr float kStaticNestSpread = 4.0f;
constexpr float kMovingNestSwing = 4.0f;
constexpr float kSlowestSwing = 0.4f;
// The fastest swing grows with the height: top / 100, between these.
constexpr float kFastestSwingLow = 0.5f;
constexpr float kFastestSwingHigh = 5.0f;
constexpr int32_t kPointsPerCoin = 100;
const char* const kInstructions = "TAP ON THE SCREEN \n TO MAKE THE FAIRY \n JUMP.";

// Sets a label and its twin laid over it to one text.
void setPair(const ph::Handle<ph::Label>& label, const ph::Handle<ph::Label>& twin, const std::string& text) {
    // Each label is set on its own, so a missing twin does not keep the other from its text.
    if (ph::Label* l = label.get()) l->text = text;
    if (ph::Label* l = twin.get()) l->text = text;
}

// " at height 11, still at x -3.2" or " at height 16.5, swinging at 0.42 mirrored", for the log.
std::string describe(const Nest& n) {
    const glm::vec3 at = n.transform().position();
    std::string text = " at height " + ph::floatToText(at.y);
    if (n.isStaticNest) return text + ", still at x " + ph::floatToText(at.x);
    return text + ", swinging at " + ph::floatToText(n.speed) + (n.isMovingRight ? " mirrored" : "");
}

void setActive(const ph::Handle<ph::GameObject>& screen, bool on) {
    if (ph::GameObject* o = screen.get()) o->setActive(on);
}

}  // namespace

// The flags for the screen that is up are left out, so they start from their defaults in the
// class.
void GameManager::fields(ph::Fields& f) {
    f("bird", bird)("mainPanel", mainPanel)("gamePlayPanel", gamePlayPanel)("gamePlayUI", gamePlayUI);
    f("gamePause", gamePause)("gameState", gameState)("instructionPanel", instructionPanel);
    f("highScorePanel", highScorePanel)("timeLable", timeLable)("timeLable2", timeLable2);
    f("distanceLable", distanceLable)("distanceLable2", distanceLable2)("scoreLable", scoreLable);
    f("coinsLabel", coinsLabel)("scoreLabelBold", scoreLabelBold)("coinsLabelBold", coinsLabelBold);
    f("hScoreLable", hScoreLable)("hScoreLabelBold", hScoreLabelBold)("instructionLabel", instructionLabel);
    f("instructionLabelBold", instructionLabelBold)("FadeInFadeOutImage", FadeInFadeOutImage);
    f("defaultList", defaultList)("generatedNest", generatedNest)("nest", nest);
    f("isPrevNestStatic", isPrevNestStatic)("isGameRunning", isGameRunning)("starTime", starTime);
}

void GameManager::methods(ph::MethodTable& m) {
    m.add("OnPlay", &GameManager::OnPlay)
        .add("OnInstruction", &GameManager::OnInstruction)
        .add("OnHighScore", &GameManager::OnHighScore)
        .add("OnBackToMain", &GameManager::OnBackToMain)
        .add("OnPause", &GameManager::OnPause)
        .add("OnContinue", &GameManager::OnContinue)
        .add("OnMenu", &GameManager::OnMenu)
        .add("OnReplay", &GameManager::OnReplay)
        .add("GoBackToGame", &GameManager::GoBackToGame)
        .add("GameComplete", &GameManager::GameComplete)
        .add("GenerateNewNest", &GameManager::GenerateNewNest);
}

void GameManager::awake() {
    instance = this;
    InitConfig();
}

void GameManager::start() { setPair(instructionLabel, instructionLabelBold, kInstructions); }

void GameManager::update() {
    if (isGameRunning) {
        UpdateTimer();
        UpdateDistance();
    }
    // During a fade the flags already name the new screen while the old one may still be showing,
    // so the back key waits until FadeOut clears isFadding.
    if (ph::Input::backKeyDown() && !isFadding) BackButton();
}

void GameManager::onDestroy() {
    // A pause freezes the whole game: whoever comes after the mini game must find it running.
    ph::Time::setTimeScale(1.0f);
}

// ---- The play field.

void GameManager::InitConfig() {
    ph::GameObject* field = gamePlayPanel.get();
    if (ph::GameObject* fairy = bird.get()) {
        fairy->setActive(true);
        // Before the nests go, so a fairy resting in a generated nest goes with none of them.
        if (field) fairy->setParent(field, true);
    }
    for (size_t i = kDefaultNests; i < generatedNest.size(); ++i)
        if (ph::GameObject* old = generatedNest[i].get()) ph::Engine::get().world().destroy(*old);
    generatedNest = defaultList;
    // The default nests are used again in the next game. With the flag left set, a catch in the
    // top one would ask for no new nest and the climb would end there.
    for (const auto& entry : defaultList)
        if (ph::GameObject* o = entry.get())
            if (auto* n = o->getComponent<Nest>()) n->isNestGenerated = false;
    if (Bird* fairy = Bird::instance.get())
        if (ph::Rigidbody2D* body = fairy->body()) body->setGravityScale(kPlayGravityScale);
}

void GameManager::GenerateNewNest() {
    if (generatedNest.empty() || !generatedNest.back()) return;  // no nest to build on
    // The last entry is taken as the top nest, so generatedNest must stay ordered from lowest to
    // highest. A top at 11 puts the new nest at 16.5.
    const float top = generatedNest.back()->transform().position().y;
    const int r = ph::Random::range(0, 2);
    // Two nests made in a row are never both static: after a static one the flag forces a moving
    // one, which clears the flag again.
    const bool isStatic = r == 0 && !isPrevNestStatic;
    float x = 0.0f;
    if (isStatic) {
        x = ph::Random::range(-kStaticNestSpread, kStaticNestSpread);
        isPrevNestStatic = true;
    }
    ph::GameObject* made = ph::Engine::get().scenes().instantiate(nest, glm::vec3(x, top + kNestSpacing, 0.0f),
                                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!made) return;  // the template's error is logged
    Nest* n = made->getComponent<Nest>();
    if (!isStatic) {
        isPrevNestStatic = false;
        if (n) {
            n->isStaticNest = false;
            n->amountOfDisplacement = kMovingNestSwing;
            // A top at 11 gives 0.11, raised to 0.5; a top at 200 gives 2; from 500 up it stays at
            // 5. The low bound lies above kSlowestSwing, so the range drawn from below is never
            // reversed.
            const float fastest = std::clamp(top / 100.0f, kFastestSwingLow, kFastestSwingHigh);
            n->speed = ph::Random::range(kSlowestSwing, fastest);
            n->isMovingRight = ph::Random::range(0, 2) == 0;
        }
    }
    if (ph::GameObject* field = gamePlayPanel.get()) made->setParent(field, true);
    generatedNest.emplace_back(made);
    // Counted after the append. With three defaults the first new nest makes the size 4 and is not
    // marked, the next makes it 5 and is, so the mark falls on every second new nest.
    if (n && generatedNest.size() % 2 == 1) n->isCameraPoint = true;
    if (n) ph::Engine::get().log().debug("GameManager: new nest " + std::to_string(generatedNest.size()) + describe(*n));
}

// ---- Labels.

std::string GameManager::twoDecimals(float value) {
    // 12.349 becomes 1234.9, is cut to 1234 and comes out as 12.34.
    return ph::floatToText(std::trunc(value * 100.0f) / 100.0f);
}

void GameManager::UpdateTimer() {
    const float t = static_cast<float>(ph::Time::time()) - starTime;
    setPair(timeLable, timeLable2, twoDecimals(t));
}

void GameManager::UpdateDistance() {
    ph::GameObject* fairy = bird.get();
    Bird* behaviour = Bird::instance.get();
    if (!fairy || !behaviour) return;
    // The distance has no sign: with the start at 1, a fairy at -2 shows 3, just as one at 4 does.
    const float d = std::fabs(fairy->transform().position().y - behaviour->initPos.y);
    setPair(distanceLable, distanceLable2, twoDecimals(d));
}

// ---- The end of a game.

void GameManager::GameComplete() {
    // update stops refreshing the labels from here, so the time and height stay as last shown.
    isGameRunning = false;
    isGamePlay = false;
    isGameOver = true;
    // Ten points a unit of the height shown now (the label holds a number this manager wrote).
    const ph::Label* shown = distanceLable.get();
    // A label of 12.34 gives 123.4, cut to a score of 123 and worth one coin further down; a score
    // of 99 earns none. A missing label or a text that is no number counts as height 0.
    const float height = shown ? ph::textToFloat(shown->text).value_or(0.0f) : 0.0f;
    const auto score = static_cast<int32_t>(height * 10.0f);
    setPair(scoreLable, scoreLabelBold, "You Score :\n " + std::to_string(score));
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLevelComplete();
    setActive(gameState, true);
    setActive(gamePlayUI, false);
    CheckForScoreUpdate(score);
    const int32_t coins = score / kPointsPerCoin;
    setPair(coinsLabel, coinsLabelBold, "Coins Won : \n" + std::to_string(coins));
    // Paid at once: the coins stay whether or not the child goes back to the room.
    Coins::add(coins);
    coinsGenerated += coins;
    if (count % 2 == 0) ph::Engine::get().log().debug("GameManager: game over, score " + std::to_string(score));
    ++count;
}

void GameManager::CheckForScoreUpdate(int32_t score) {
    ph::Settings& settings = ph::Settings::get();
    // The key test lets a first score of 0 be stored; a score equal to the stored one writes
    // nothing.
    if (!settings.hasKey(keys::Score) || settings.getInt(keys::Score) < score) settings.setInt(keys::Score, score);
}

// ---- Objects.

void GameManager::setFadeAlpha(float alpha) {
    if (ph::SpriteWidget* image = FadeInFadeOutImage.get()) image->color.a = alpha;
}

void GameManager::fade(Objects oldScreen, Objects newScreen, bool isOnPlay) {
    startRoutine(FadeIn(std::move(oldScreen), std::move(newScreen), isOnPlay));
}

// The lists are taken by value because the routine runs on over several frames, after the caller's
// own lists are gone. With frames of 0.1 s, i goes 0.3, 0.6, 0.9, 1.2, and the clamp holds the
// last alpha at 1.
ph::Routine GameManager::FadeIn(Objects oldScreen, Objects newScreen, bool isOnPlay) {
    isFadding = true;
    float i = 0.0f;
    do {
        i += ph::Time::deltaTime() * kFadeRate;
        setFadeAlpha(std::clamp(i, 0.0f, 1.0f));
        co_await ph::nextFrame();
    } while (i < 1.0f);
    // The swap waits for full alpha, so it happens behind the image. Old screens go off first, so
    // one named in both lists would end up on.
    for (const auto& screen : oldScreen) setActive(screen, false);
    for (const auto& screen : newScreen) setActive(screen, true);
    startRoutine(FadeOut(isOnPlay));
    co_await ph::nextFrame();
}

ph::Routine GameManager::FadeOut(bool isOnPlay) {
    if (isOnPlay) {
        // FadeIn has just switched the play field on and the image is still opaque, so the fairy's
        // return to its start is not seen.
        if (Bird* fairy = Bird::instance.get()) fairy->SetDefaultPosition();
        isGameRunning = true;
    }
    float i = 0.0f;
    do {
        i += ph::Time::deltaTime() * kFadeRate;
        setFadeAlpha(1.0f - std::clamp(i, 0.0f, 1.0f));
        co_await ph::nextFrame();
    } while (i < 1.0f);
    co_await ph::nextFrame();
    isFadding = false;
}

void GameManager::placeCameraAtStart() {
    // A move still under way (one paused midway) would pull the camera back up.
    if (MainCamera* camera = MainCamera::instance.get()) {
        camera->StopMoves();
        camera->transform().setPosition(kCameraStart);
    } else if (ph::Camera* main = ph::Camera::main()) {
        main->transform().setPosition(kCameraStart);
    }
}

void GameManager::OnPlay() {
    isGameOver = false;
    isGamePlay = true;
    fade({mainPanel}, {gamePlayPanel, gamePlayUI}, true);
    placeCameraAtStart();
    // Taken at the press, not when FadeOut lets the game run, so the timer already includes
    // FadeIn's third of a second when the play overlay appears.
    starTime = static_cast<float>(ph::Time::time());
    InitConfig();
}

void GameManager::OnInstruction() {
    isInstructionOrHighScore = true;
    fade({mainPanel}, {instructionPanel}, false);
}

void GameManager::OnHighScore() {
    isInstructionOrHighScore = true;
    const ph::Settings& settings = ph::Settings::get();
    const std::string text = settings.hasKey(keys::Score)
                                 ? "High Score:\n" + std::to_string(settings.getInt(keys::Score))
                                 : std::string("High Score: 0");
    setPair(hScoreLable, hScoreLabelBold, text);
    fade({mainPanel}, {highScorePanel}, false);
}

void GameManager::OnBackToMain() {
    isInstructionOrHighScore = false;
    isGamePlay = false;
    isGamePaused = false;
    // Both screens are listed because isInstructionOrHighScore does not tell which of them is up.
    fade({highScorePanel, instructionPanel}, {mainPanel}, false);
}

void GameManager::OnPause() {
    isGamePlay = false;
    isGamePaused = true;
    // The screens switch at once, as a fade could not advance at time scale 0. Switching the field
    // off also ends the routines of the fairy and the nests; their onEnable takes up the
    // unfinished ones after OnContinue.
    setActive(gamePlayPanel, false);
    ph::Time::setTimeScale(0.0f);
    setActive(gamePause, true);
}

void GameManager::OnContinue() {
    ph::Time::setTimeScale(1.0f);
    isGamePaused = false;
    isGamePlay = true;
    setActive(gamePause, false);
    setActive(gamePlayPanel, true);
}

void GameManager::OnMenu() {
    isGameOver = false;
    isInstructionOrHighScore = false;
    isGamePlay = false;
    isGamePaused = false;
    // Needed before the fade when the press comes from the pause screen: at scale 0 the fade would
    // never reach its end.
    ph::Time::setTimeScale(1.0f);
    placeCameraAtStart();
    fade({gameState, gamePlayPanel, gamePlayUI, gamePause}, {mainPanel}, false);
}

void GameManager::OnReplay() {
    ph::Time::setTimeScale(1.0f);
    // A game over still pending from a crash would otherwise end the new game.
    if (Bird* fairy = Bird::instance.get()) fairy->StopCo();
    // The fade in OnPlay takes away only mainPanel, so these two screens have to go here.
    setActive(gameState, false);
    setActive(gamePause, false);
    OnPlay();
}

void GameManager::GoBackToGame() {
    ph::Time::setTimeScale(1.0f);
    // Started straight into the mini game (no room recorded): the main room is the way home.
    const std::string room = RoomState::previousLoadedLevel.value_or(kFallbackRoom);
    ph::Engine::get().scenes().loadScene(room);
}

void GameManager::BackButton() {
    // The else matters: OnPause sets isGamePaused, and a separate test would continue the game
    // within the same key press.
    if (isGamePlay) OnPause();
    else if (isGamePaused) OnContinue();
    if (isInstructionOrHighScore) OnBackToMain();
    if (isGameOver) OnMenu();
}

}  // namespace game
