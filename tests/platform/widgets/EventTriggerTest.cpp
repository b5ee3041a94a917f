// Event triggers: a shared method learns which object fired (the rating stars read their names).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/widgets/EventTrigger.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

// Like the rating prompt: one method for every star, which parses the clicked star's name.
class StarRow : public ph::Behaviour {
public:
    int rating = 4;
    std::vector<std::string> presses;
    void methods(ph::MethodTable& m) override { m.add("OnStarClicked", &StarRow::OnStarClicked).add("OnPress", &StarRow::OnPress); }
    void OnStarClicked() { rating = std::stoi(ph::EventTrigger::current()->name()); }
    void OnPress() { presses.push_back(ph::EventTrigger::current()->name()); }
};

ph::Value stars() {
    std::vector<ph::Value> row;
    for (int i = 1; i <= 5; ++i)
        row.push_back(object(std::to_string(i), {-400.0f + 160.0f * static_cast<float>(i), 0},
                             {component("SpriteWidget", {{"size", {120, 120}}}),
                              component("EventTrigger", {{"onClick", ph::Value::array({binding("UI Root/Rate", "OnStarClicked")})},
                                                         {"onPress", ph::Value::array({binding("UI Root/Rate", "OnPress")})}})}));
    return scene({object("Rate", {0, 0}, {component("StarRow")}, row)});
}

TEST(EventTriggerTest, TheCalledMethodKnowsWhichStarWasClicked) {
    ph::ComponentRegistry::global().add<StarRow>("StarRow");
    test::TestGame g;
    g.loadScene(stars());
    auto* row = g.component<StarRow>("UI Root/Rate");
    g.tap("UI Root/Rate/3");
    EXPECT_EQ(row->rating, 3);
    g.tap("UI Root/Rate/5");
    EXPECT_EQ(row->rating, 5);
    EXPECT_EQ(row->presses, (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(ph::EventTrigger::current(), nullptr);  // only set while a trigger runs
    // A press that slides off presses but does not click.
    g.drag(g.pointOf("UI Root/Rate/1"), {270, 900});
    EXPECT_EQ(row->rating, 5);
    EXPECT_EQ(row->presses.back(), "1");
}

}  // namespace
