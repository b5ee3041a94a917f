// The main menu as shipped: the first run creates "Sound" and plays the music, the sound button
// and its guard, the four modal flags against the back key, the popup operation, and leaving
// through the loading panel.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "services/RateMe.h"
#include "shell/InstructionsPanel.h"
#include "shell/LoaderPanel.h"
#include "shell/MainScene.h"
#include "shell/PopupPanel.h"
#include "platform/services/GrownUpCheck.h"
#include "support/TestGame.h"

using namespace game;
using test::TestGame;

namespace {

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open(std::optional<int32_t> storedSound = std::nullopt) {
        TestGame::Options o;
        o.realAssets = true;
        g_.reset();  // one engine at a time
        g_ = std::make_unique<TestGame>(std::move(o));
        if (storedSound) g_->engine().settings().setInt("Sound", *storedSound);
        LoaderPanel::asyncLoad = false;
        g_->loadScene("MainScene");
        g_->step();
        menu_ = g_->component<MainScene>("UI Root");
        music_ = g_->component<ph::AudioSource>("UI Root");
        ASSERT_TRUE(menu_ && music_);
    }
    // The five names the sound button shows: the sprite and the button's four state sprites.
    std::vector<std::string> soundSprites() {
        auto* sprite = g_->component<ph::SpriteWidget>("UI Root/Sound");
        auto* b = g_->component<ph::Button>("UI Root/Sound");
        return {sprite->sprite, b->normalSprite, b->hoverSprite, b->pressedSprite, b->disabledSprite};
    }
    static std::vector<std::string> all(const std::string& name) { return std::vector<std::string>(5, name); }
    ph::GameObject* find(const char* path) { return g_->engine().world().findByPath(path); }
    size_t quits() const { return g_->events("quit").size(); }
    std::string scene() const { return g_->engine().scenes().activeSceneName(); }

    std::unique_ptr<TestGame> g_;
    MainScene* menu_ = nullptr;
    ph::AudioSource* music_ = nullptr;
};

TEST_F(MainSceneTest, TheFirstRunCreatesSoundOnAndPlaysTheMenuMusic) {
    EXPECT_TRUE(g_->engine().settings().hasKey("Sound"));
    EXPECT_EQ(g_->engine().settings().getInt("Sound"), 1);
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_EQ(music_->clip()->name(), "menu-music");
    EXPECT_EQ(soundSprites(), all("volume-btn"));
    EXPECT_EQ(MainScene::_instance.get(), menu_);
}

TEST_F(MainSceneTest, AStoredSilenceIsKeptAndTheMenuStaysQuiet) {
    open(0);
    EXPECT_EQ(g_->engine().settings().getInt("Sound"), 0);
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_EQ(soundSprites(), all("mute-btn"));
}

TEST_F(MainSceneTest, TheSoundButtonTogglesTheSettingTheMusicAndAllFiveSprites) {
    g_->tap("UI Root/Sound");
    EXPECT_EQ(g_->engine().settings().getInt("Sound"), 0);
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_EQ(soundSprites(), all("mute-btn"));
    g_->tap("UI Root/Sound");
    EXPECT_EQ(g_->engine().settings().getInt("Sound"), 1);
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_EQ(soundSprites(), all("volume-btn"));
}

TEST_F(MainSceneTest, TheSoundButtonRestsWhileTheInstructionsAreUpButNotForAPopupOrTheLoadingPanel) {
    g_->tap("UI Root/Instructions");
    ASSERT_TRUE(InstructionsPanel::instructionPanelPresent);
    menu_->Sound();  // as its binding would (the panel's backdrop also keeps taps off the button)
    EXPECT_EQ(g_->engine().settings().getInt("Sound"), 1);
    EXPECT_TRUE(music_->isPlaying());
    g_->tap("UI Root/InstructionsPanel/Card/Close");
    EXPECT_FALSE(InstructionsPanel::instructionPanelPresent);

    menu_->ActivatePopup("Hello!", false);
    menu_->Sound();
    EXPECT_EQ(g_->engine().settings().getInt("Sound"), 0);
    EXPECT_EQ(soundSprites(), all("mute-btn"));
    g_->back();
    g_->step();

    find("UI Root/LoaderPanel")->setActive(true);
    ASSERT_TRUE(LoaderPanel::loaderActive);
    menu_->Sound();
    EXPECT_EQ(g_->engine().settings().getInt("Sound"), 1);
    EXPECT_TRUE(music_->isPlaying());
}

TEST_F(MainSceneTest, TheBackKeyQuitsOnlyWithNoPanelUpAndClosesAShowingPanelInstead) {
    struct Case {
        const char* what;
        std::function<void()> show;
        const bool* flag;
        bool closesOnBack;
    };
    const Case cases[] = {
        {"popup", [&] { menu_->ActivatePopup("Do you want to buy the room for 100 coins?", true); },
         &PopupPanel::popupPanelActive, true},
        {"instructions", [&] { g_->tap("UI Root/Instructions"); }, &InstructionsPanel::instructionPanelPresent, true},
        {"rating prompt", [&] { g_->tap("UI Root/RateUs"); }, &RateMe::rateMeOn, true},
        {"loading panel", [&] { find("UI Root/LoaderPanel")->setActive(true); }, &LoaderPanel::loaderActive, false},
    };
    for (const Case& c : cases) {
        c.show();
        g_->step();
        ASSERT_TRUE(*c.flag) << c.what;
        g_->back();
        g_->step();
        EXPECT_EQ(quits(), 0u) << c.what;
        EXPECT_EQ(*c.flag, !c.closesOnBack) << c.what;
        if (*c.flag) find("UI Root/LoaderPanel")->setActive(false);
    }
    g_->back();
    g_->step();
    EXPECT_EQ(quits(), 1u);
}

TEST_F(MainSceneTest, TheInstructionsOpenTheirDocumentAndStayUntilClosed) {
    g_->tap("UI Root/Instructions");
    EXPECT_TRUE(InstructionsPanel::instructionPanelPresent);
    g_->tap("UI Root/InstructionsPanel/Card/Document");
    // The document leaves the game: a grown-up holds the number asked for first (as shipped).
    ph::GrownUpCheck* check = ph::GrownUpCheck::current();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(g_->events("url").empty());
    for (int i = 0; i < ph::GrownUpCheck::kButtons; ++i)
        if (check->numberOn(i) == check->number())
            g_->press(ph::GrownUpCheck::buttonRect(g_->engine().screenSize(), i).centre());
    g_->advance(ph::GrownUpCheck::kHoldSeconds + 0.1f);
    g_->release();
    g_->step(2);
    const auto urls = g_->events("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "https://example.com/");  // the address of assets/config.json
    EXPECT_TRUE(InstructionsPanel::instructionPanelPresent);
    g_->tap("UI Root/InstructionsPanel/Card/Close");
    EXPECT_FALSE(InstructionsPanel::instructionPanelPresent);
    EXPECT_FALSE(find("UI Root/InstructionsPanel")->activeSelf());
}

TEST_F(MainSceneTest, TheMenuButtonsRestWhileAPanelIsUp) {
    g_->tap("UI Root/RateUs");
    ASSERT_TRUE(RateMe::rateMeOn);
    menu_->Play();
    menu_->AugmentedReality();
    menu_->InstructionsOFAugmented();
    g_->step(10);
    EXPECT_EQ(scene(), "MainScene");
    EXPECT_FALSE(LoaderPanel::loaderActive);
    EXPECT_FALSE(InstructionsPanel::instructionPanelPresent);
}

TEST_F(MainSceneTest, TheMenusPopupIsOnePanelAQuestionThenANoticeLeavesTheLoneOk) {
    menu_->ActivatePopup("Question?", true);
    menu_->ActivatePopup("Notice.", false);
    g_->step();
    EXPECT_TRUE(find("UI Root/PopupPanel")->activeSelf());
    EXPECT_FALSE(find("UI Root/PopupPanel/Card/OkCancel")->activeSelf());
    EXPECT_TRUE(find("UI Root/PopupPanel/Card/Ok")->activeSelf());
    EXPECT_EQ(g_->component<ph::Label>("UI Root/PopupPanel/Card/Message")->text, "Notice.");
    g_->tap("UI Root/PopupPanel/Card/Ok");
    EXPECT_FALSE(PopupPanel::popupPanelActive);
}

TEST_F(MainSceneTest, PlayLoadsTheMainRoomThroughTheLoadingPanel) {
    for (const char* button : {"UI Root/Play", "UI Root/LargePet"}) {
        open();
        const ph::Handle<ph::SpriteWidget> bar = g_->component<ph::SpriteWidget>("UI Root/LoaderPanel/Bar/Fill");
        g_->tap(button);  // the load starts on the click's frame, the second of the tap
        EXPECT_TRUE(LoaderPanel::loaderActive) << button;
        EXPECT_TRUE(LoaderPanel::asyncLoad);
        EXPECT_TRUE(find("UI Root/LoaderPanel")->activeSelf());
        EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);  // the routine's first step ran on the click
        g_->step();
        EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);  // the load's own progress from then on
        float last = bar->fillAmount;
        while (scene() == "MainScene" && bar) {
            EXPECT_GE(bar->fillAmount, last);
            last = bar->fillAmount;
            g_->step();
        }
        EXPECT_EQ(scene(), std::string(button) == "UI Root/Play" ? "MainRoom" : "VirtualReality");
        EXPECT_FALSE(LoaderPanel::loaderActive);
        // Only a room's set-up clears it: the main room's did, the large-pet scene has none.
        EXPECT_EQ(LoaderPanel::asyncLoad, std::string(button) != "UI Root/Play");
        g_->step();  // a room's talk-back detector waits a frame for the microphone's first sound
        // Every routine went with the menu (the loading one, the pets' strip's), and the new
        // scene has none of its own running yet.
        EXPECT_EQ(g_->engine().routines().running(), 0u);
        EXPECT_EQ(g_->errorCount(), 0u);
    }
    LoaderPanel::asyncLoad = false;
}


TEST_F(MainSceneTest, ABackKeyInTheMenusFirstFrameIsDroppedSoQuickPressesDoNotQuitUnseen) {
    g_.reset();
    TestGame::Options o;
    o.realAssets = true;
    g_ = std::make_unique<TestGame>(std::move(o));
    g_->loadScene("MainScene");
    g_->back();
    g_->step();
    EXPECT_EQ(quits(), 0u) << "the menu was not drawn yet";
    g_->back();
    g_->step();
    EXPECT_EQ(quits(), 1u);
}

}  // namespace
