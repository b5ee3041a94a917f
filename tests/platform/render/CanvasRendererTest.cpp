// The canvas: layers above the world in order, fills, text, and measuring without drawing.
#include <gtest/gtest.h>

#include "platform/render/Canvas.h"
#include "platform/render/Screenshot.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

// Queues sprites and text on the canvas, draws one frame over a blue wall and reads pixels back to
// see what ended up on top. Draws are queued first and appear in the next step, for that frame
// only. Screen positions count from the bottom left with y upwards, in pixels of the 540x960
// screen. The last test does without rendering, where measuring still works but there is no
// picture to capture.
ph::SpriteDraw square(ph::ScreenRect r, ph::Color c) {
    ph::SpriteDraw d;
    d.sprite = "white";
    d.rect = r;
    d.color = c;
    return d;
}

// The wall is large enough to fill the view, so a pixel the canvas leaves alone reads blue.
struct CanvasScene {
    test::TestGame g{rendertest::drawn()};
    CanvasScene() {
        g.loadScene({{"objects", {rendertest::cameraObject(), rendertest::meshObject("Wall", "quad", {0, 0, 1}, "Unlit", {0, 0, 0}, 30.0f)}}});
    }
    // Whatever is to be seen must be queued before this call. The capture is dereferenced
    // unchecked, which relies on the game having been made with drawing on.
    ph::Image frame() {
        g.step();
        return *ph::Screenshot::capture();
    }
};

TEST(CanvasRendererTest, LayersDrawAboveTheWorldInOrderWhateverTheQueueOrder) {
    CanvasScene s;
    ph::Canvas* c = ph::Canvas::get();
    ASSERT_NE(c, nullptr);
    // The three squares share their lower left corner and are queued top layer first. Each sample
    // point further out leaves one square behind: 150 lies in all three, 250 in two, 350 in one
    // and 450 in none.
    c->drawSprite(ph::CanvasLayer::Overlay, square({100, 100, 100, 100}, {1, 0, 0, 1}));
    c->drawSprite(ph::CanvasLayer::Gui, square({100, 100, 200, 200}, {0, 1, 0, 1}));
    c->drawSprite(ph::CanvasLayer::Widgets, square({100, 100, 300, 300}, {1, 1, 1, 1}));
    const ph::Image img = s.frame();
    EXPECT_TRUE(rendertest::near(img.atScreen(150, 150), {255, 0, 0, 255}));     // overlay on top
    EXPECT_TRUE(rendertest::near(img.atScreen(250, 250), {0, 255, 0, 255}));     // then the GUI
    EXPECT_TRUE(rendertest::near(img.atScreen(350, 350), {255, 255, 255, 255}));  // then widgets
    EXPECT_TRUE(rendertest::near(img.atScreen(450, 450), {0, 0, 255, 255}));     // the world
    // Draws last one frame: the next frame shows the world alone.
    EXPECT_TRUE(rendertest::near(s.frame().atScreen(150, 150), {0, 0, 255, 255}));
}

TEST(CanvasRendererTest, FillsClipTheSprite) {
    CanvasScene s;
    ph::Canvas* c = ph::Canvas::get();
    ph::SpriteDraw h = square({0, 0, 200, 100}, {1, 1, 1, 1});
    h.fill = ph::FillMethod::Horizontal;
    // A quarter of 200 px fills x from 0 to 50, so 40 is white and 60 shows the wall.
    h.fillAmount = 0.25f;
    c->drawSprite(ph::CanvasLayer::Widgets, h);
    ph::SpriteDraw r = square({300, 300, 200, 200}, {1, 1, 1, 1});
    r.fill = ph::FillMethod::Radial360;
    r.fillAmount = 0.25f;  // the quarter from twelve to three o'clock
    c->drawSprite(ph::CanvasLayer::Widgets, r);
    const ph::Image img = s.frame();
    EXPECT_TRUE(rendertest::near(img.atScreen(40, 50), {255, 255, 255, 255}));
    EXPECT_TRUE(rendertest::near(img.atScreen(60, 50), {0, 0, 255, 255}));
    // The rect runs from 300 to 500 with its centre at 400, so 450 on both axes is up and to the
    // right.
    EXPECT_TRUE(rendertest::near(img.atScreen(450, 450), {255, 255, 255, 255}));  // top right quarter
    EXPECT_TRUE(rendertest::near(img.atScreen(350, 450), {0, 0, 255, 255}));      // top left stays empty
    EXPECT_TRUE(rendertest::near(img.atScreen(450, 350), {0, 0, 255, 255}));      // bottom right too
}

TEST(CanvasRendererTest, TextIsDrawnInsideItsRectAndMeasured) {
    CanvasScene s;
    ph::Canvas* c = ph::Canvas::get();
    ph::TextDraw t;
    t.text = "Pet House";
    t.rect = {0, 600, 540, 100};
    t.size = 48;
    t.color = {1, 1, 1, 1};
    c->drawText(ph::CanvasLayer::Gui, t);
    const ph::Image img = s.frame();
    int white = 0;
    for (int y = 600; y < 700; ++y)
        for (int x = 0; x < 540; ++x) white += rendertest::brightness(img.atScreen(x, y)) > 600;
    // The bounds on text are loose, so the test does not depend on exact glyph shapes.
    EXPECT_GT(white, 800);
    const glm::vec2 size = c->measureText("Pet House", 48);
    EXPECT_GT(size.x, 150.0f);
    EXPECT_LT(size.x, 300.0f);
    EXPECT_NEAR(size.y, 48.0f, 3.0f);
    EXPECT_NEAR(c->measureText("a\nb", 48).y, 2 * size.y, 1.0f);
}

TEST(CanvasRendererTest, WithoutDrawingTheCanvasStillMeasures) {
    test::TestGame g;  // no rendering
    ph::Canvas* c = ph::Canvas::get();
    ASSERT_NE(c, nullptr);
    c->drawSprite(ph::CanvasLayer::Gui, square({0, 0, 10, 10}, {1, 1, 1, 1}));  // dropped, harmless
    g.step();
    EXPECT_GT(c->measureText("Hello", 32).x, 40.0f);
    EXPECT_FALSE(ph::Screenshot::capture().has_value());
}

}  // namespace
