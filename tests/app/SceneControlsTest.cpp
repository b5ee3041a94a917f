// Every scene of the build, with each pet, as the child sees it on the 540x960 window: every
// control that shows is big enough for a finger (measured on the drawn picture, not the authored
// size), and with ads ready no control lies under the banner. The start screen's play button is
// clear of the menu's buttons, so a double tap cannot land on one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/services/InGameAds.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/ToggleButton.h"
#include "platform/widgets/TouchItem.h"
#include "platform/widgets/Widget.h"
#include "shell/LoaderPanel.h"
#include "support/TestGame.h"

using test::TestGame;

namespace {

constexpr float kFingerPixels = 96.0f;  // on the 540x960 window
const std::vector<std::string> kScenes = {"Start",  "MainScene", "MainRoom",   "VirtualReality", "Gallery",
                                          "BathRoom", "BedRoom", "PlayGround", "Gym",            "FairyGame"};
const std::vector<std::string> kRooms = {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"};

struct Control {
    std::string path;
    ph::ScreenRect rect;    // the widget's box on screen
    glm::vec2 drawn{0.0f};  // the opaque part of its picture, in screen pixels
};

// The share of a sprite's picture, across and up, that is more than half opaque (the visible
// disc, without the soft shadow and the transparent margin).
glm::vec2 opaqueShare(const std::string& sprite) {
    static std::map<std::string, glm::vec2> known;  // the pictures are the same in every engine
    if (auto it = known.find(sprite); it != known.end()) return it->second;
    ph::SpriteAtlas* atlas = ph::SpriteAtlas::current();
    if (!atlas) return {1.0f, 1.0f};
    const ph::Image& image = atlas->image(sprite);
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y).w > 127) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) return known[sprite] = {0.0f, 0.0f};
    return known[sprite] = {static_cast<float>(right - left + 1) / static_cast<float>(image.width),
                            static_cast<float>(bottom - top + 1) / static_cast<float>(image.height)};
}

class SceneControlsTest : public ::testing::Test {
protected:
    void open(const std::string& scene, int32_t pet, bool adsReady) {
        TestGame::Options o;
        o.realAssets = true;
        o.extra.startScene = scene;
        o.settings = {{"Character", pet}, {"Sound", 0}, {"Gym", 1}, {"PlayGround", 1}};
        if (adsReady) o.extra.ads = "ready";
        game::LoaderPanel::asyncLoad = false;
        g.reset();  // one engine at a time
        g = std::make_unique<TestGame>(std::move(o));
        g->advance(1.5f);  // the set-up, the banner, the start screen's check
        ASSERT_EQ(g->engine().scenes().activeSceneName(), scene);
    }

    // Every button, toggle and touch item that shows a picture now and could be pressed.
    std::vector<Control> shownControls() {
        std::vector<Control> out;
        for (auto& root : g->world().roots()) collect(*root, out);
        return out;
    }
    void collect(ph::GameObject& o, std::vector<Control>& out) {
        if (!o.activeInHierarchy()) return;
        for (auto& child : o.children()) collect(*child, out);
        {
            const bool control = o.getComponent<ph::Button>() || o.getComponent<ph::ToggleButton>() ||
                                 o.getComponent<ph::TouchItem>();
            auto* sprite = o.getComponent<ph::SpriteWidget>();
            if (!control || !sprite || !sprite->enabled() || sprite->sprite.empty()) return;
            if (sprite->finalAlpha() * sprite->color.a <= 0.05f) return;
            const ph::ScreenRect r = sprite->screenRect();
            const glm::vec2 share = opaqueShare(sprite->sprite);
            out.push_back({o.path(), r, {r.w * share.x, r.h * share.y}});
        }
    }

    std::unique_ptr<TestGame> g;
};

TEST_F(SceneControlsTest, EveryShownControlIsAtLeastAFingerAcrossAsDrawnOnThe540By960Window) {
    for (const std::string& scene : kScenes) {
        for (int32_t pet = 0; pet < 4; ++pet) {
            SCOPED_TRACE(scene + " with pet " + std::to_string(pet));
            open(scene, pet, false);
            // The large-pet scene turns the same window on its side.
            const glm::ivec2 screen = g->engine().screenSize();
            ASSERT_TRUE(screen == glm::ivec2(540, 960) || screen == glm::ivec2(960, 540));
            const std::vector<Control> controls = shownControls();
            // The mini game's scene holds only its title until the mini game is built.
            if (scene != "FairyGame") {
                EXPECT_FALSE(controls.empty()) << "every screen offers something to press";
            }
            for (const Control& c : controls) {
                EXPECT_GE(std::min(c.drawn.x, c.drawn.y), kFingerPixels - 0.5f)
                    << c.path << " is drawn " << c.drawn.x << " by " << c.drawn.y << " px";
            }
        }
    }
}

// The mini game's screens come one at a time (menu, how to play, best score, playing, paused, game
// over): each is shown in turn. A touch item with no picture (the play field's tap area) is measured
// by its box.
TEST_F(SceneControlsTest, EveryScreenOfTheMiniGameIsAFingerAcrossTouchItemsIncluded) {
    const std::vector<std::string> screens = {"MainPanel", "InstructionPanel", "HighScorePanel",
                                              "GamePlayUI", "GamePause", "GameState"};
    open("FairyGame", 3, false);
    ph::GameObject* ui = g->find("UI Root");
    ASSERT_NE(ui, nullptr);
    size_t touchItems = 0;
    for (const std::string& screen : screens) {
        SCOPED_TRACE(screen);
        for (const std::string& other : screens)
            if (ph::GameObject* o = g->find("UI Root/" + other)) o->setActive(other == screen);
        g->step();
        std::vector<Control> controls = shownControls();
        std::function<void(ph::GameObject&)> pictureless = [&](ph::GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& child : o.children()) pictureless(*child);
            auto* box = o.getComponent<ph::Widget>();
            if (!o.getComponent<ph::TouchItem>() || !box || o.getComponent<ph::SpriteWidget>()) return;
            const ph::ScreenRect r = box->screenRect();
            controls.push_back({o.path(), r, {r.w, r.h}});
            ++touchItems;
        };
        pictureless(*ui);
        EXPECT_FALSE(controls.empty()) << "every screen offers something to press";
        for (const Control& c : controls)
            EXPECT_GE(std::min(c.drawn.x, c.drawn.y), kFingerPixels - 0.5f)
                << c.path << " is drawn " << c.drawn.x << " by " << c.drawn.y << " px";
    }
    EXPECT_GE(touchItems, 1u) << "the play field's tap area was measured";
}

TEST_F(SceneControlsTest, WithAdsReadyNoShownControlLiesUnderTheBanner) {
    for (const std::string& scene : kScenes) {
        SCOPED_TRACE(scene);
        open(scene, 0, true);
        auto* ads = g->engine().service<ph::InGameAds>();
        ASSERT_NE(ads, nullptr);
        const ph::BannerOverlay* banner = ads->banner();
        const bool room = std::find(kRooms.begin(), kRooms.end(), scene) != kRooms.end();
        if (room) {
            ASSERT_NE(banner, nullptr) << "the rooms show the banner";
        }
        if (!banner) continue;
        const ph::ScreenRect strip = banner->stripRect(glm::vec2(g->engine().screenSize()));
        for (const Control& c : shownControls()) EXPECT_FALSE(ph::overlaps(c.rect, strip)) << c.path;
    }
}

TEST_F(SceneControlsTest, ATapOnTheBannerIsTheBannersAndNeverTheGames) {
    open("MainRoom", 0, true);
    auto* ads = g->engine().service<ph::InGameAds>();
    ASSERT_NE(ads->banner(), nullptr);
    const ph::ScreenRect strip = ads->banner()->stripRect(glm::vec2(g->engine().screenSize()));
    const size_t scenesBefore = g->events("scene").size();
    const int clicks = g->countEvents("sound");
    for (float x : {strip.x + 40.0f, strip.centre().x, strip.x + strip.w - 40.0f}) {
        g->tap(glm::vec2(x, strip.centre().y));
        g->step(30);
    }
    EXPECT_EQ(g->events("scene").size(), scenesBefore) << "no room button under the banner answered";
    EXPECT_EQ(g->countEvents("sound"), clicks);
    EXPECT_EQ(g->engine().scenes().activeSceneName(), "MainRoom");
}

TEST_F(SceneControlsTest, TheStartScreensPlayButtonIsClearOfEveryMenuButton) {
    open("Start", 0, false);
    ph::GameObject* play = g->find("UI Root/Check/Play");
    ASSERT_NE(play, nullptr);
    play->setActive(true);
    const ph::ScreenRect startPlay = play->getComponent<ph::SpriteWidget>()->screenRect();
    open("MainScene", 0, false);
    const std::vector<Control> menu = shownControls();
    ASSERT_FALSE(menu.empty());
    for (const Control& c : menu) EXPECT_FALSE(ph::overlaps(startPlay, c.rect)) << c.path;
}

}  // namespace
