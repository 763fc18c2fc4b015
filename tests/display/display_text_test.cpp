// Bitmap-font and system-font text, rays and arrows.
#include <cmath>

#include "imaging/bitmap_font.h"
#include "imaging/display_lines.h"
#include "imaging/display_text.h"
#include "pane_fixture.h"
#include "platform/resources.h"

namespace {

using DisplayText = PaneFixture;

TEST_F(DisplayText, WidthsFollowTheGlyphAdvances) {
    EXPECT_EQ(bitmap_text_width(&pane, "A"), 7);   // 8 wide, extra advance -1
    EXPECT_EQ(bitmap_text_width(&pane, " "), 2);
    EXPECT_EQ(bitmap_text_width(&pane, ""), 0);
    // Advances simply add up: 7 + 2 + 7 = 16.
    EXPECT_EQ(bitmap_text_width(&pane, "A A"), 16);
    EXPECT_EQ(bitmap_text_width(&pane, "\x7f\xe9"), 4);   // no glyph: blank advance
    BitmapFont font;
    ASSERT_EQ(font_parse(find_resource(ResourceType::font, RESOURCE_FONT_ID), font), FONT_OK);
    FontGlyph last;
    ASSERT_TRUE(font_glyph(font, '}', last));
    EXPECT_EQ(last.width, 4);
}

TEST_F(DisplayText, GlyphBoxesBlendEveryPixel) {
    draw_bitmap_text(&pane, 10, 10, 0, 0, 0, " ");
    EXPECT_EQ(at(10, 10), rgb(255, 255, 255));   // a space draws nothing

    draw_bitmap_text(&pane, 10, 10, 0, 0, 0, "A");
    EXPECT_EQ(pane.dc, nullptr);
    int background = 0, ink = 0;
    // The glyph's box is 8 wide and 9 high, from (10, 10) to (17, 18).
    for (int y = 10; y < 19; ++y)
        for (int x = 10; x < 18; ++x) {
            const ColourRef c = at(x, y);
            // Coverage 0 still rewrites the pixel: 255 * 255 / 256 = 254.
            if (c == rgb(254, 254, 254))
                ++background;
            else if (red_of(c) < 200)
                ++ink;
            // Pure white would mean a pixel the blend never touched, so this proves that the whole
            // box is rewritten.
            EXPECT_NE(c, rgb(255, 255, 255));
        }
    EXPECT_GT(background, 10);
    EXPECT_GT(ink, 5);
    EXPECT_EQ(at(18, 12), rgb(255, 255, 255));   // outside the glyph box
    EXPECT_EQ(at(12, 19), rgb(255, 255, 255));
}

TEST_F(DisplayText, ColourBlendsByCoverage) {
    // On black, a glyph in white gives each pixel its coverage * 255 / 256.
    fill(rgb(0, 0, 0));
    draw_bitmap_text(&pane, 0, 0, 255, 255, 255, "H");
    BitmapFont font;
    ASSERT_EQ(font_parse(find_resource(ResourceType::font, RESOURCE_FONT_ID), font), FONT_OK);
    FontGlyph h;
    ASSERT_TRUE(font_glyph(font, 'H', h));
    // Compares each pixel of the box with the font's own coverage. The glyph starts at column
    // h.left of the font's picture, so that offset is added to the screen column.
    for (int row = 0; row < font.height; ++row)
        for (int col = 0; col < h.width; ++col) {
            const int a = font_coverage(font, row, h.left + col);
            // The division drops the fraction: coverage 128 gives 128 * 255 / 256 = 127.
            EXPECT_EQ(red_of(at(col, row)), a * 255 / 256) << row << "," << col;
        }
}

TEST_F(DisplayText, SystemTextInItsColour) {
    draw_system_text(&pane, 5, 5, 200, 0, 0, "Panorama");
    // Counts pixels of exactly the asked colour; a lower bound keeps the test free of the letters'
    // exact shapes.
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 150; ++x) red += at(x, y) == rgb(200, 0, 0);
    EXPECT_GT(red, 20);
    EXPECT_EQ(pane.dc, nullptr);
}

TEST_F(DisplayText, ArrowHeadsAtThirtyDegrees) {
    draw_arrow(&pane, 10, 10, 10, 40, 7, 1, 0, 0, 0, false, true);
    EXPECT_EQ(pane.dc, nullptr);
    for (int y = 10; y <= 40; ++y) EXPECT_EQ(at(10, y), rgb(0, 0, 0)) << y;
    EXPECT_EQ(at(10, 41), rgb(255, 255, 255));
    // From (10, 40) back up at 270 +/- 30 degrees, 7 long: to (13, 33) and (6, 33).
    EXPECT_EQ(at(13, 33), rgb(0, 0, 0));
    // Each stroke goes 7 * cos 30 = 6.06 back and 7 * sin 30 = 3.5 sideways. The ends (13.5,
    // 33.94) and (6.5, 33.94) lose their fractions.
    EXPECT_EQ(at(6, 33), rgb(0, 0, 0));
    EXPECT_EQ(at(12, 36), rgb(0, 0, 0));
    EXPECT_EQ(at(8, 36), rgb(0, 0, 0));
    // No head at the start.
    EXPECT_EQ(at(13, 16), rgb(255, 255, 255));
    EXPECT_EQ(at(7, 16), rgb(255, 255, 255));

    draw_arrow(&pane, 100, 50, 160, 50, 7, 1, 0, 0, 200, true, false);
    // The same offsets turned sideways: 100 + 6.06 gives column 106, and 50 -/+ 3.5 gives rows 46
    // and 53.
    EXPECT_EQ(at(106, 46), rgb(0, 0, 200));   // head at the start, up-right from (100, 50)
    EXPECT_EQ(at(106, 53), rgb(0, 0, 200));
}

TEST_F(DisplayText, RaysNeedThePanesContext) {
    // Without a context in the pane this draws nothing, whereas draw_arrow works with pane.dc
    // null.
    draw_ray(&pane, 50, 50, 20, 0);
    EXPECT_EQ(at(55, 50), rgb(255, 255, 255));
    pane.dc = get_dc(pane.window);
    // An angle of 45 degrees points down and to the right, as y grows downwards. Length 20 reaches
    // about 14 pixels each way, well past (55, 55).
    draw_ray(&pane, 50, 50, 20, std::atan2(1.0, 1.0));
    release_dc(pane.window, pane.dc);
    pane.dc = nullptr;
    EXPECT_EQ(at(55, 55), rgb(0, 0, 0));
}

}   // namespace
