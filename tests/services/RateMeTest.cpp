// The rating prompt on its real template: four lit stars and "rate-btn" at first, the store page
// for four stars and more, the feedback mail with every space as "%20" for three and fewer, a
// star without a number ignored, and the back key closing the prompt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "services/RateMe.h"
#include "platform/services/GrownUpCheck.h"
#include "support/TestGame.h"

using game::RateMe;
using test::TestGame;

namespace {

class RateMeTest : public ::testing::Test {
protected:
    explicit RateMeTest(bool grownUpCheck = false) : game_(options(grownUpCheck)) {}
    static TestGame::Options options(bool grownUpCheck) {
        // The real assets with the deployment values of a release; without the grown-up check the
        // links open at once, as a deployment that turns it off wants.
        // A file of this test process alone: the runner starts tests side by side.
        const std::string config = ::testing::TempDir() + "rate-me-config-" + std::to_string(::getpid()) +
                                   (grownUpCheck ? "-checked" : "") + ".json";
        std::ofstream(config) << ph::Value{{"storeUrl", "https://store.example/pethouse"},
                                           {"parentalGate", grownUpCheck},
                                           {"feedback", {{"email", "hello@example.org"},
                                                         {"subject", "Pet House 1+1"},
                                                         {"body", "Dear team, I love the cat!"}}}}
                                     .dump();
        TestGame::Options o;
        o.realAssets = true;
        o.extra.configFile = config;
        return o;
    }
    void SetUp() override {
        RateMe::rateMeOn = false;
        game_.loadScene(ph::Value{{"objects", {{{"name", "UI Root"}, {"components", {{{"type", "UIRoot"}}}},
                                                {"children", {{{"template", "RatePanel"}, {"active", false}}}}}}}},
                        "Rating");
        panel_ = game_.find("UI Root/RatePanel");
        ASSERT_NE(panel_, nullptr);
        panel_->setActive(true);
        game_.step();
        rate_ = panel_->getComponent<RateMe>();
        for (int i = 1; i <= 5; ++i)
            stars_.push_back(game_.component<ph::SpriteWidget>("UI Root/RatePanel/Card/Stars/" + std::to_string(i)));
    }
    // Lit stars as '*', unlit ones as '.'.
    std::string stars() {
        std::string lit;
        for (auto& s : stars_) lit += s->sprite == "active-star-rate" ? '*' : (s->sprite == "unactive-star-rate" ? '.' : '?');
        return lit;
    }
    std::string button() {
        auto* sprite = game_.component<ph::SpriteWidget>("UI Root/RatePanel/Card/Rate");
        auto* b = game_.component<ph::Button>("UI Root/RatePanel/Card/Rate");
        EXPECT_EQ(sprite->sprite, b->normalSprite);
        return b->normalSprite;
    }
    std::vector<std::string> urls() {
        std::vector<std::string> out;
        for (auto& e : game_.events("url")) out.push_back(e["url"].get<std::string>());
        return out;
    }

    TestGame game_;
    ph::GameObject* panel_ = nullptr;
    RateMe* rate_ = nullptr;
    std::vector<ph::Handle<ph::SpriteWidget>> stars_;
};

TEST_F(RateMeTest, FourStarsAreLitAtFirstAndRatingOpensTheStorePage) {
    EXPECT_TRUE(RateMe::rateMeOn);
    EXPECT_EQ(stars(), "****.");
    EXPECT_EQ(button(), "rate-btn");
    game_.tap("UI Root/RatePanel/Card/Rate");
    EXPECT_EQ(urls(), std::vector<std::string>{"https://store.example/pethouse"});
    EXPECT_TRUE(panel_->activeSelf());  // the prompt stays open
}

TEST_F(RateMeTest, TheThirdStarAsksForAMailWithEverySpaceAsPercentTwenty) {
    game_.tap("UI Root/RatePanel/Card/Stars/3");
    EXPECT_EQ(rate_->rating(), 3);
    EXPECT_EQ(stars(), "***..");
    game_.step();
    EXPECT_EQ(button(), "contact-btn");
    game_.tap("UI Root/RatePanel/Card/Rate");
    ASSERT_EQ(urls().size(), 1u);
    // The text's own "+" is %2B; no "+" stands for a space.
    EXPECT_EQ(urls()[0],
              "mailto:hello@example.org?subject=Pet%20House%201%2B1&body=Dear%20team%2C%20I%20love%20the%20cat%21");

    game_.tap("UI Root/RatePanel/Card/Stars/5");
    EXPECT_EQ(stars(), "*****");
    game_.step();
    EXPECT_EQ(button(), "rate-btn");
}

TEST_F(RateMeTest, AStarWhoseNameIsNotANumberFrom1To5ChangesNothing) {
    game_.tap("UI Root/RatePanel/Card/Stars/2");
    const glm::vec2 firstStar = game_.pointOf("UI Root/RatePanel/Card/Stars/1");
    for (const char* name : {"two", "", "6", "0", "3x", " 1"}) {
        stars_[0]->gameObject().setName(name);
        game_.tap(firstStar);
        EXPECT_EQ(rate_->rating(), 2) << '"' << name << '"';
        EXPECT_EQ(stars(), "**...") << '"' << name << '"';
    }
    EXPECT_EQ(game_.errorCount(), 0u);
}

TEST_F(RateMeTest, TheBackKeyAndTheCloseButtonCloseThePromptAndItKeepsItsRating) {
    game_.tap("UI Root/RatePanel/Card/Stars/2");
    game_.back();
    game_.step();
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FALSE(RateMe::rateMeOn);

    panel_->setActive(true);
    game_.step();
    EXPECT_TRUE(RateMe::rateMeOn);
    EXPECT_EQ(rate_->rating(), 2);
    game_.tap("UI Root/RatePanel/Card/Close");
    EXPECT_FALSE(RateMe::rateMeOn);
    EXPECT_TRUE(urls().empty());
}

// With the grown-up check on (as shipped), the stars stay free to tap and only the step that
// opens a link waits for a grown-up: holding the number asked for, for 3 seconds.
class RateMeGrownUpTest : public RateMeTest {
protected:
    RateMeGrownUpTest() : RateMeTest(true) {}
    // Taps Rate and returns the check it put up.
    ph::GrownUpCheck* rate() {
        game_.tap("UI Root/RatePanel/Card/Rate");
        game_.step();
        return ph::GrownUpCheck::current();
    }
    glm::vec2 screen() { return game_.engine().screenSize(); }
};

TEST_F(RateMeGrownUpTest, OnlyHoldingTheNumberAskedForThreeSecondsOpensTheStorePage) {
    game_.tap("UI Root/RatePanel/Card/Stars/5");  // stars are free
    EXPECT_EQ(stars(), "*****");
    EXPECT_TRUE(game_.events("grownup").empty());
    ph::GrownUpCheck* gate = rate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(urls().empty()) << "nothing opens before a grown-up passes";
    EXPECT_NE(gate->question().find("For grown-ups: hold the "), std::string::npos);
    int right = -1;
    for (int i = 0; i < ph::GrownUpCheck::kButtons; ++i)
        if (gate->numberOn(i) == gate->number()) right = i;
    ASSERT_GE(right, 0);
    const int wrong = (right + 1) % ph::GrownUpCheck::kButtons;
    // A child taps everything, holds the wrong number, holds the right one too briefly.
    for (int i = 0; i < ph::GrownUpCheck::kButtons; ++i) game_.tap(ph::GrownUpCheck::buttonRect(screen(), i).centre());
    game_.tap("UI Root/RatePanel/Card/Rate");  // the game under the check hears nothing
    game_.press(ph::GrownUpCheck::buttonRect(screen(), wrong).centre());
    game_.advance(3.5f);
    game_.release();
    game_.step();
    game_.press(ph::GrownUpCheck::buttonRect(screen(), right).centre());
    game_.advance(2.5f);
    game_.release();
    game_.step();
    // Slid off the button after a while: the hold starts over.
    game_.press(ph::GrownUpCheck::buttonRect(screen(), right).centre());
    game_.advance(2.0f);
    game_.move(ph::GrownUpCheck::buttonRect(screen(), wrong).centre());
    game_.advance(1.5f);
    game_.release();
    game_.step();
    EXPECT_TRUE(urls().empty());
    EXPECT_EQ(ph::GrownUpCheck::current(), gate) << "still asking";
    // A grown-up holds the right one.
    game_.press(ph::GrownUpCheck::buttonRect(screen(), right).centre());
    game_.advance(2.9f);
    EXPECT_TRUE(urls().empty());
    game_.advance(0.2f);
    EXPECT_EQ(urls(), std::vector<std::string>{"https://store.example/pethouse"});
    game_.release();
    game_.step(2);
    EXPECT_EQ(ph::GrownUpCheck::current(), nullptr);
    const auto events = game_.events("grownup");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["action"], "passed");
    EXPECT_TRUE(panel_->activeSelf());
}

TEST_F(RateMeGrownUpTest, TheCloseButtonOrTheBackKeyLeaveTheCheckAndNothingOpens) {
    game_.tap("UI Root/RatePanel/Card/Stars/2");  // the mail
    ASSERT_NE(rate(), nullptr);
    game_.tap(ph::Overlay::closeButtonRect(screen()).centre());
    game_.step();
    EXPECT_EQ(ph::GrownUpCheck::current(), nullptr);
    EXPECT_TRUE(panel_->activeSelf()) << "the closing tap does not reach the prompt";
    ASSERT_NE(rate(), nullptr);
    game_.back();
    game_.step();
    EXPECT_EQ(ph::GrownUpCheck::current(), nullptr);
    EXPECT_TRUE(panel_->activeSelf()) << "the back key closed the check, not the prompt";
    EXPECT_TRUE(urls().empty());
    const auto events = game_.events("grownup");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["action"], "closed");
    EXPECT_EQ(events[3]["action"], "closed");
    // Each check asks anew.
    EXPECT_EQ(game_.errorCount(), 0u);
}

}  // namespace
