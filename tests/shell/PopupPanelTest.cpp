// The popup panel on its real template: a question shows OK and Cancel, a notice the lone OK, a
// question followed by a notice leaves one panel with the lone OK, and Cancel, the lone OK and
// the back key close it without running what OK was bound to.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using game::PopupPanel;
using test::TestGame;

namespace {

class PopupPanelTest : public ::testing::Test {
protected:
    PopupPanelTest() : game_(options()) {}
    static TestGame::Options options() {
        TestGame::Options o;
        o.realAssets = true;
        return o;
    }
    void SetUp() override {
        PopupPanel::popupPanelActive = false;
        game_.loadScene(ph::Value{{"objects", {{{"name", "UI Root"}, {"components", {{{"type", "UIRoot"}}}},
                                                {"children", {{{"template", "PopupPanel"}, {"active", false}}}}}}}},
                        "Popup");
        popup_ = game_.component<PopupPanel>("UI Root/PopupPanel");
        ASSERT_NE(popup_, nullptr);
        game_.step();
    }
    bool showing(const char* path) {
        ph::GameObject* o = game_.find(std::string("UI Root/PopupPanel/") + path);
        return o && o->activeInHierarchy();
    }
    [[nodiscard]] std::string message() { return popup_->poupLabel->text; }

    TestGame game_;
    PopupPanel* popup_ = nullptr;
};

TEST_F(PopupPanelTest, AQuestionShowsOkAndCancelAndANoticeTheLoneOk) {
    popup_->ActivatePopup("Do you want to buy the room for 100 coins?", true);
    EXPECT_TRUE(PopupPanel::popupPanelActive);
    EXPECT_TRUE(showing("Card/OkCancel/Ok"));
    EXPECT_TRUE(showing("Card/OkCancel/Cancel"));
    EXPECT_FALSE(showing("Card/Ok"));
    EXPECT_EQ(message(), "Do you want to buy the room for 100 coins?");

    // A purchase answers its own question at once: one panel, the lone OK, the new text.
    popup_->ActivatePopup("Room Purchased Successfully..!", false);
    EXPECT_TRUE(PopupPanel::popupPanelActive);
    EXPECT_FALSE(showing("Card/OkCancel"));
    EXPECT_TRUE(showing("Card/Ok"));
    EXPECT_EQ(message(), "Room Purchased Successfully..!");
    EXPECT_EQ(game_.world().findComponents<PopupPanel>().size(), 1u);
}

TEST_F(PopupPanelTest, CancelTheLoneOkAndTheBackKeyCloseItWithoutRunningOk) {
    int okRuns = 0;
    auto* ok = game_.component<ph::Button>("UI Root/PopupPanel/Card/OkCancel/Ok");
    ASSERT_NE(ok, nullptr);
    ok->onClick.add([&okRuns] { ++okRuns; });

    popup_->ActivatePopup("Question?", true);
    game_.step();
    game_.tap("UI Root/PopupPanel/Card/OkCancel/Cancel");
    EXPECT_FALSE(PopupPanel::popupPanelActive);

    popup_->ActivatePopup("Notice", false);
    game_.step();
    game_.tap("UI Root/PopupPanel/Card/Ok");
    EXPECT_FALSE(PopupPanel::popupPanelActive);

    popup_->ActivatePopup("Question again?", true);
    game_.step();
    game_.back();
    game_.step();
    EXPECT_FALSE(PopupPanel::popupPanelActive);
    EXPECT_FALSE(showing(""));
    EXPECT_EQ(okRuns, 0);

    // OK itself still runs what the caller bound, and the panel stays up (the caller decides).
    popup_->ActivatePopup("Question once more?", true);
    game_.step();
    game_.tap("UI Root/PopupPanel/Card/OkCancel/Ok");
    EXPECT_EQ(okRuns, 1);
    EXPECT_TRUE(PopupPanel::popupPanelActive);
}

TEST_F(PopupPanelTest, TheBackKeyThatClosesThePopupIsSpentForTheRestOfTheFrame) {
    ph::Input& input = ph::Input::get();
    game_.back();  // nothing up: the key stays for whoever wants it
    game_.step();
    EXPECT_FALSE(input.backKeyTaken());

    popup_->ActivatePopup("Question?", true);
    game_.step();
    game_.back();
    game_.step();
    EXPECT_FALSE(PopupPanel::popupPanelActive);
    EXPECT_TRUE(input.backKeyTaken());
    game_.step();
    EXPECT_FALSE(input.backKeyTaken());
}

}  // namespace
