// World sprites: their size in world units, their screen point, drawing order by sorting order.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

ph::Value spriteObject(const char* name, const char* sprite, ph::Value color, int order, ph::Value position,
                       ph::Value scale = {1, 1, 1}) {
    return {{"name", name},
            {"position", position},
            {"scale", scale},
            {"components",
             {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", sprite}, {"color", color}, {"sortingOrder", order}}}}}}};
}

TEST(SpriteRendererTest, RenderedSizeIsAtlasPixelsOverPixelsPerUnitTimesScale) {
    test::TestGame g;
    g.loadScene({{"objects", {spriteObject("Panel", "panel-bg", {1, 1, 1}, 0, {0, 0, 0}, {2, 0.5, 1})}}});
    auto* r = g.component<ph::SpriteRenderer>("Panel");
    EXPECT_FLOAT_EQ(r->spriteSize().x, 2.56f);  // 256 px at 100 px a unit
    EXPECT_FLOAT_EQ(r->renderedWidth(), 5.12f);
    EXPECT_FLOAT_EQ(r->renderedHeight(), 1.28f);
    r->size = {3.0f, 1.0f};
    EXPECT_FLOAT_EQ(r->renderedWidth(), 6.0f);
    r->sprite = "";
    EXPECT_FLOAT_EQ(r->renderedWidth(), 0.0f);
}

TEST(SpriteRendererTest, HigherSortingOrderDrawsOnTopWhateverTheDepth) {
    test::TestGame g(rendertest::drawn());
    // The red one is nearer the camera but sorted below the green one.
    g.loadScene({{"objects",
                  {rendertest::cameraObject(), spriteObject("Red", "white", {1, 0, 0}, 1, {0, 0, -1}, {200, 200, 1}),
                   spriteObject("Green", "white", {0, 1, 0}, 2, {0, 0, 1}, {100, 100, 1})}}});
    g.step();
    auto shot = ph::Screenshot::capture();
    EXPECT_TRUE(rendertest::near(shot->atScreen(270, 480), {0, 255, 0, 255}));
    g.component<ph::SpriteRenderer>("Green")->sortingOrder = 0;
    g.step();
    shot = ph::Screenshot::capture();
    EXPECT_TRUE(rendertest::near(shot->atScreen(270, 480), {255, 0, 0, 255}));
    // A sprite's colour alpha blends it over what is behind.
    g.component<ph::SpriteRenderer>("Red")->color = {1, 0, 0, 0.5f};
    g.step();
    shot = ph::Screenshot::capture();
    EXPECT_TRUE(rendertest::near(shot->atScreen(270, 480), {128, 128, 0, 255}, 2));
}

TEST(SpriteRendererTest, OffersItsProjectedCentreToTaps) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects", {rendertest::cameraObject(), spriteObject("Coin", "coin", {1, 1, 1}, 0, {2, 1, 0})}}});
    const glm::vec2 p = g.pointOf("Coin");
    const glm::vec3 expect = ph::Camera::main()->worldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(p.x, expect.x, 1e-3f);
    EXPECT_NEAR(p.y, expect.y, 1e-3f);
    g.step();
    const auto shot = ph::Screenshot::capture();
    EXPECT_GT(rendertest::brightness(shot->atScreen(int(p.x), int(p.y))), 300);  // the coin is there
    g.find("Main Camera")->transform().setPosition({0, 0, 5});  // now behind the camera
    EXPECT_FALSE(g.component<ph::SpriteRenderer>("Coin")->screenPoint().has_value());
}

TEST(SpriteRendererTest, ADisabledRendererDrawsNothing) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects", {rendertest::cameraObject(), spriteObject("Red", "white", {1, 0, 0}, 0, {0, 0, 0}, {100, 100, 1})}}});
    g.component<ph::SpriteRenderer>("Red")->setEnabled(false);
    g.step();
    EXPECT_TRUE(rendertest::near(ph::Screenshot::capture()->atScreen(270, 480), {0, 0, 0, 255}));
}

// A billboard sprite faces the camera whatever its object's rotation; a plain one turned edge on
// is not seen.
TEST(SpriteRendererTest, ABillboardFacesTheCameraWhateverItsObjectsRotation) {
    struct Case {
        bool billboard;
        float turn;  // degrees about x
        bool seen;
    };
    const Case cases[] = {{false, 0, true}, {false, 90, false}, {true, 90, true}, {true, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.billboard ? "billboard" : "plain") + " turned " + std::to_string(int(c.turn)));
        test::TestGame g(rendertest::drawn());
        ph::Value star = spriteObject("Star", "white", {1, 0, 0}, 0, {0, 0, 0}, {16, 16, 1});
        star["rotation"] = {c.turn, 0, 0};
        star["components"][0]["fields"]["billboard"] = c.billboard;
        g.loadScene({{"objects", {rendertest::cameraObject(), star}}});
        g.step();
        const auto shot = ph::Screenshot::capture();
        ASSERT_TRUE(shot.has_value());
        // 2.56 units across at depth 10: about 106 px each side of the centre when it faces us.
        const glm::u8vec4 red{255, 0, 0, 255}, black{0, 0, 0, 255};
        EXPECT_TRUE(rendertest::near(shot->atScreen(270, 480 + 70), c.seen ? red : black));
        EXPECT_TRUE(rendertest::near(shot->atScreen(270 + 70, 480), c.seen ? red : black));
        EXPECT_TRUE(rendertest::near(shot->atScreen(270 + 140, 480), black));
    }
}

}  // namespace
