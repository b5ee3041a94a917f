// The modal guard sets: each handler acts only while every flag of its own set is down, and a
// flag outside its set never blocks it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "activities/AnimationHandler.h"
#include "activities/ObjectMotion.h"
#include "services/RateMe.h"
#include "shell/Guards.h"
#include "shell/InstructionsPanel.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "support/TestGame.h"

using namespace game;

namespace {

// Every flag a guard may read, by a short name.
const std::vector<std::string> kAllFlags = {"loader",      "popup",  "rateMe",       "instructions",
                                            "dragged",     "soap",   "coinsPanel",   "suspend",
                                            "loo",         "trampoline"};

// Raises or lowers one flag by its name in kAllFlags. The first five are statics and ignore room;
// the other five are written through room, which must not be null for them. A name that matches no
// branch changes nothing.
void setFlag(const std::string& flag, bool on, AnimationHandler* room) {
    if (flag == "loader") LoaderPanel::loaderActive = on;
    else if (flag == "popup") PopupPanel::popupPanelActive = on;
    else if (flag == "rateMe") RateMe::rateMeOn = on;
    else if (flag == "instructions") InstructionsPanel::instructionPanelPresent = on;
    else if (flag == "dragged") ObjectMotion::bathroomObjectsDragged = on;
    else if (flag == "soap") room->isSoapOnBody = on;
    else if (flag == "coinsPanel") room->coinsPanelActive = on;
    else if (flag == "suspend") room->suspendActions = on;
    else if (flag == "loo") room->isInLoo = on;
    else if (flag == "trampoline") room->trampolineActive = on;
}

// One guard and the flags expected to block it. The blockers are matched as text against
// kAllFlags, so they must be spelled exactly as there.
struct GuardCase {
    const char* name;
    std::function<bool()> guard;
    std::set<std::string> blockers;
};

// An empty blocker set means the guard must pass whichever flag is up. petGesture takes an
// argument, so lambdas fix it and list both forms: true drops suspend from the set and keeps the
// rest.
const std::vector<GuardCase> kCases = {
    {"mainMenuButtons", Guards::mainMenuButtons, {"loader", "popup", "rateMe", "instructions"}},
    {"mainMenuSound", Guards::mainMenuSound, {"instructions"}},
    {"roomBackKey", Guards::roomBackKey, {"loader", "popup", "coinsPanel"}},
    {"roomButtons", Guards::roomButtons, {"popup"}},
    {"roomFreeButtons", Guards::roomFreeButtons, {}},
    {"petTouch", Guards::petTouch, {"dragged", "soap", "coinsPanel", "loader", "popup"}},
    {"petGesture", [] { return Guards::petGesture(false); }, {"dragged", "soap", "coinsPanel", "loader", "popup", "suspend"}},
    {"petGesture (bedroom press)", [] { return Guards::petGesture(true); }, {"dragged", "soap", "coinsPanel", "loader", "popup"}},
    {"tvTap", Guards::tvTap, {"coinsPanel", "loader", "popup"}},
    {"roomObjectTap", Guards::roomObjectTap, {"coinsPanel", "loader", "popup"}},
    {"draggablePress", Guards::draggablePress, {"loo", "coinsPanel", "loader", "popup"}},
    {"draggableMove", Guards::draggableMove, {"loo", "coinsPanel"}},
    {"characterSelectionButtons", Guards::characterSelectionButtons, {"popup"}},
    {"fartDanceButtons", Guards::fartDanceButtons, {"loo", "popup"}},
    {"brushButton", Guards::brushButton, {"loo", "soap", "popup"}},
    {"trampolineButton", Guards::trampolineButton, {"trampoline", "popup"}},
    {"carouselArrows", Guards::carouselArrows, {"popup"}},
    {"coinsPanelClose", Guards::coinsPanelClose, {"loader", "popup"}},
    {"largePetTouch", Guards::largePetTouch, {"loader", "popup"}},
};

class GuardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_.loadScene(ph::Value{{"objects", {{{"name", "Controller"}, {"components", {{{"type", "AnimationHandler"}}}}}}}});
        room_ = game_.component<AnimationHandler>("Controller");
        ASSERT_NE(room_, nullptr);
        // Makes the static instance the same controller as room_, so the flags a test raises
        // through room_ are the ones clearAll later lowers through _instance.
        AnimationHandler::_instance = room_;
        clearAll();
    }
    // The static flags outlive the fixture, so one left up would leak into later tests in the same
    // process.
    void TearDown() override { clearAll(); }
    void clearAll() {
        // A case may have replaced the scene: only a live controller has flags to lower.
        AnimationHandler* room = AnimationHandler::_instance.get();
        // With no live controller the room flags are skipped, since setFlag would write through
        // null, while the static ones are still lowered.
        for (auto& f : kAllFlags)
            if (room || !isRoomFlag(f)) setFlag(f, false, room);
    }
    // Must name the same flags that setFlag writes through room. One missing here would be written
    // through a null pointer once the controller is gone.
    static bool isRoomFlag(const std::string& f) {
        return f == "soap" || f == "coinsPanel" || f == "suspend" || f == "loo" || f == "trampoline";
    }

    test::TestGame game_;
    // Dangles once a test destroys the controller, which is why clearAll asks _instance instead.
    AnimationHandler* room_ = nullptr;
};

TEST_F(GuardsTest, EachHandlerIsBlockedByExactlyTheFlagsOfItsSet) {
    for (const GuardCase& c : kCases) {
        EXPECT_TRUE(c.guard()) << c.name << " with every flag down";
        for (const std::string& flag : kAllFlags) {
            // One flag is up at a time and goes down again before the next, so a wrong answer
            // points to a single flag. For tvTap, popup counts 1 in the blockers and the guard
            // must refuse; soap counts 0 and it must pass.
            setFlag(flag, true, room_);
            EXPECT_EQ(c.guard(), c.blockers.count(flag) == 0) << c.name << " with " << flag << " up";
            setFlag(flag, false, room_);
        }
    }
}

TEST_F(GuardsTest, AMissingControllerReadsAsItsFlagsDown) {
    // Raised before the controller goes, so a guard still reading the old object's flags would
    // refuse and fail the check below.
    for (const char* flag : {"soap", "coinsPanel", "suspend", "loo", "trampoline"}) setFlag(flag, true, room_);
    game_.world().destroy(room_->gameObject());
    // The handle is checked only after a step, when the destroyed object is gone.
    game_.step();
    EXPECT_FALSE(AnimationHandler::_instance.alive());
    for (const GuardCase& c : kCases) EXPECT_TRUE(c.guard()) << c.name;
}

}  // namespace
