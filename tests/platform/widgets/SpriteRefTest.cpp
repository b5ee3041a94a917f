// Widget sprite names are checked against the atlas when content loads, field by field.
#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/ToggleButton.h"
#include "platform/widgets/TouchItem.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using test::ui::component;
using test::ui::object;
using test::ui::scene;

struct Case {
    const char* type;
    const char* field;
};

TEST(SpriteRefTest, AnUnknownWidgetSpriteIsALoadErrorNamingTheObjectAndTheField) {
    for (const Case c : {Case{"SpriteWidget", "sprite"}, Case{"Button", "pressedSprite"},
                         Case{"ToggleButton", "onSprite"}, Case{"TouchItem", "downSprite"}}) {
        SCOPED_TRACE(c.type);
        test::TestGame g;
        g.engine().content().addScene(
            "Bad", scene({object("Knob", {0, 0}, {component("Widget"), component(c.type, {{c.field, "knob-typo"}})})}));
        EXPECT_FALSE(g.engine().scenes().loadNow("Bad"));
        bool named = false;
        for (auto& e : g.events("error")) {
            const std::string text = e["text"].get<std::string>();
            named |= text.find("Knob") != std::string::npos && text.find(c.field) != std::string::npos &&
                     text.find("knob-typo") != std::string::npos;
        }
        EXPECT_TRUE(named);
    }
}

TEST(SpriteRefTest, KnownNamesAndNoNameLoadAndReadBackAsStrings) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(scene({object("Play", {0, 0},
                                          {component("SpriteWidget", {{"sprite", "play-btn"}}),
                                           component("Button", {{"normalSprite", "play-btn"}, {"hoverSprite", ""}})})})));
    EXPECT_EQ(g.component<ph::SpriteWidget>("UI Root/Play")->sprite, "play-btn");
    const auto* button = g.component<ph::Button>("UI Root/Play");
    EXPECT_EQ(button->normalSprite, std::string("play-btn"));
    EXPECT_TRUE(button->hoverSprite.empty());
}

}  // namespace
