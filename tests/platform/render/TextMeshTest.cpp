// Text meshes draw their letters in the world, anchored by their alignment.
#include <gtest/gtest.h>

#include "platform/render/Screenshot.h"
#include "platform/render/TextMesh.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

// Counts over half-open ranges, so column x1 and row y1 are left out. The checks below use columns
// 0 to 264 and 275 to 539 of a 540 pixel wide frame, which leaves a ten pixel strip around the
// anchor at the centre that neither side counts.
int litPixels(const ph::Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += rendertest::brightness(img.atScreen(x, y)) > 300;
    return n;
}

TEST(TextMeshTest, LettersAppearWhereTheTextIsAnchored) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects",
                  {rendertest::cameraObject(),
                   {{"name", "Sign"},
                    {"components",
                     {{{"type", "TextMesh"}, {"fields", {{"text", "HELLO"}, {"characterSize", 2.0}, {"alignX", -1}}}}}}}}}});
    g.step();
    auto shot = ph::Screenshot::capture();
    // Left-anchored at the centre of the screen: letters on the right half only.
    EXPECT_GT(litPixels(*shot, 275, 440, 540, 520), 500);
    EXPECT_EQ(litPixels(*shot, 0, 440, 265, 520), 0);
    auto* t = g.component<ph::TextMesh>("Sign");
    // The same object is switched to the other side, so the next frame must drop the old letters
    // as well as draw the new ones.
    t->alignX = 1;
    t->setText("HI");
    g.step();
    shot = ph::Screenshot::capture();
    EXPECT_GT(litPixels(*shot, 0, 440, 265, 520), 300);
    EXPECT_EQ(litPixels(*shot, 275, 440, 540, 520), 0);
    // The field is emptied directly, without setText, and the whole 540 x 960 frame must then be
    // dark.
    t->text.clear();
    g.step();
    EXPECT_EQ(litPixels(*ph::Screenshot::capture(), 0, 0, 540, 960), 0);
}

}  // namespace
