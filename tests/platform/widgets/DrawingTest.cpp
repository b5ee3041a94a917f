// What widgets queue on the canvas: sprites with fills, labels with their text and layout, in
// draw order, faded by their panels.
#include <gtest/gtest.h>

#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "support/RecordingCanvas.h"
#include "support/TestGame.h"
#include "support/WidgetScene.h"

namespace {

using namespace test::ui;

TEST(DrawingTest, SpritesCarryTheirFillAndTint) {
    test::TestGame g;
    g.loadScene(scene({
        object("Bar", {0, 0}, {component("SpriteWidget", {{"sprite", "bar"}, {"size", {400, 40}}, {"fillMethod", "horizontal"}, {"fillAmount", 0.25}})}),
        object("Gauge", {0, 200}, {component("SpriteWidget", {{"sprite", "gauge"}, {"fillMethod", "radial"}, {"fillAmount", 1.5}, {"color", {1, 0, 0, 0.5}}})}),
        object("Empty", {0, 0}, {component("SpriteWidget", {{"size", {10, 10}}})}),
    }));
    test::RecordingCanvas canvas;
    g.step();
    ASSERT_EQ(canvas.sprites.size(), 2u);  // an empty sprite name draws nothing
    const ph::SpriteDraw* bar = canvas.sprite("bar");
    EXPECT_EQ(canvas.sprites[0].layer, ph::CanvasLayer::Widgets);
    EXPECT_EQ(bar->fill, ph::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_NEAR(bar->rect.x, 270.0f - 150.0f, 1e-3f);
    EXPECT_NEAR(bar->rect.w, 300.0f, 1e-3f);
    const ph::SpriteDraw* gauge = canvas.sprite("gauge");
    EXPECT_EQ(gauge->fill, ph::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 1.0f);  // clamped
    EXPECT_EQ(gauge->color, (ph::Color{1, 0, 0, 0.5f}));
    // The loader bar's fill is written from code every frame.
    g.component<ph::SpriteWidget>("UI Root/Bar")->fillAmount = 0.5f;
    canvas.clear();
    g.step();
    EXPECT_FLOAT_EQ(canvas.sprite("bar")->fillAmount, 0.5f);
}

TEST(DrawingTest, LabelsCarryTheirTextSizeAlignmentAndWrap) {
    test::TestGame g;
    g.loadScene(scene({
        object("Coins", {0, 0}, {component("Label", {{"text", "100"}, {"fontSize", 40}, {"alignX", "right"}, {"alignY", "top"}, {"size", {200, 60}}})}),
        object("Help", {0, 300}, {component("Label", {{"text", "TAP ON THE SCREEN \n TO MAKE THE FAIRY \n JUMP."}, {"wrapWidth", 400}})}),
    }));
    test::RecordingCanvas canvas;
    g.step();
    const ph::TextDraw* coins = canvas.text("100");
    ASSERT_NE(coins, nullptr);
    EXPECT_FLOAT_EQ(coins->size, 30.0f);  // 40 virtual pixels at 0.75
    EXPECT_EQ(coins->alignX, 1);
    EXPECT_EQ(coins->alignY, 1);
    EXPECT_FALSE(coins->wrap);
    EXPECT_NEAR(coins->rect.w, 150.0f, 1e-3f);
    const ph::TextDraw* help = canvas.text("TAP ON THE SCREEN \n TO MAKE THE FAIRY \n JUMP.");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->wrap);
    EXPECT_NEAR(help->rect.w, 300.0f, 1e-3f);
    EXPECT_EQ(help->alignX, 0);
    // Text set from code shows on the next frame.
    g.component<ph::Label>("UI Root/Coins")->text = "70";
    canvas.clear();
    g.step();
    EXPECT_NE(canvas.text("70"), nullptr);
    EXPECT_EQ(canvas.text("100"), nullptr);
}

TEST(DrawingTest, DrawOrderFollowsPanelsDepthsAndTheTreeAndPanelsFadeTheirContent) {
    test::TestGame g;
    g.loadScene(scene({
        object("Popup", {0, 0}, {component("Panel", {{"depth", 10}, {"alpha", 0.5}})},
               {object("Back", {0, 0}, {component("SpriteWidget", {{"sprite", "popup-back"}, {"depth", -5}})}),
                object("Text", {0, 0}, {component("Label", {{"text", "Hello"}, {"color", {0, 0, 0, 1}}})})}),
        object("Bar", {0, 0}, {component("SpriteWidget", {{"sprite", "bar-high"}, {"depth", 50}})}),
        object("Bar2", {0, 0}, {component("SpriteWidget", {{"sprite", "bar-low"}, {"depth", 2}})}),
        object("Hidden", {0, 0}, {component("SpriteWidget", {{"sprite", "hidden"}, {"alpha", 0}})}),
    }));
    test::RecordingCanvas canvas;
    g.step();
    EXPECT_EQ(canvas.spriteNames(), (std::vector<std::string>{"bar-low", "bar-high", "popup-back"}));
    EXPECT_FLOAT_EQ(canvas.sprite("popup-back")->color.a, 0.5f);
    EXPECT_FLOAT_EQ(canvas.text("Hello")->color.a, 0.5f);
    EXPECT_FLOAT_EQ(g.component<ph::Label>("UI Root/Popup/Text")->finalAlpha(), 0.5f);
    // Hiding the panel hides all it holds.
    g.find("UI Root/Popup")->setActive(false);
    canvas.clear();
    g.step();
    EXPECT_EQ(canvas.spriteNames(), (std::vector<std::string>{"bar-low", "bar-high"}));
    EXPECT_TRUE(canvas.texts.empty());
}

TEST(DrawingTest, AWidgetCopiedWithItsObjectKeepsItsAuthoredFields) {
    test::TestGame g;
    g.loadScene(scene({object("Star", {10, 20},
                              {component("SpriteWidget", {{"sprite", "active-star-rate"}, {"fillMethod", "vertical"}, {"anchor", {0, 1}}}),
                               component("Label", {{"text", "1"}, {"alignY", "bottom"}})})}));
    ph::GameObject* copy = g.engine().scenes().clone(*g.find("UI Root/Star"));
    ASSERT_NE(copy, nullptr);
    auto* s = copy->getComponent<ph::SpriteWidget>();
    EXPECT_EQ(s->sprite, "active-star-rate");
    EXPECT_EQ(s->fillMethod, ph::FillMethod::Vertical);
    ASSERT_TRUE(s->anchor.has_value());
    EXPECT_EQ(*s->anchor, glm::vec2(0, 1));
    EXPECT_EQ(copy->getComponent<ph::Label>()->alignY, ph::Label::AlignY::Bottom);
}

TEST(DrawingTest, BadWidgetFieldsAreLoadErrors) {
    test::TestGame g;
    const size_t before = g.errorCount();
    g.engine().content().addScene("Bad", scene({object("X", {0, 0}, {component("SpriteWidget", {{"fillMethod", "diagonal"}})})}));
    EXPECT_FALSE(g.engine().scenes().loadNow("Bad"));
    EXPECT_GT(g.errorCount(), before);
    const auto errors = g.events("error");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().dump().find("expected one of \\\"none\\\", \\\"horizontal\\\""), std::string::npos) << errors.back().dump();
}

}  // namespace
