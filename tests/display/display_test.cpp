// Rasters, outlines and clipping drawn into panes.
#include <cstring>

#include "imaging/display.h"
#include "imaging/raster.h"
#include "pane_fixture.h"

namespace {

// A w x h Raster whose picture pixel (x, y) from the top has red x * 10, green y * 10, blue 7.
Raster gradient(uint32_t w, uint32_t h) {
    Raster r;
    r.pixels.reset(static_cast<uint8_t*>(std::calloc(size_t(w) * h * 4, 1)));
    r.width = w;
    r.height = h;
    r.bytes_per_pixel = 4;
    for (uint32_t y = 0; y < h; ++y) {
        uint8_t* row = raster_row(r, h - 1 - y);   // memory row 0 is the bottom
        for (uint32_t x = 0; x < w; ++x) {
            row[x * 4 + 0] = 7;
            row[x * 4 + 1] = uint8_t(y * 10);
            row[x * 4 + 2] = uint8_t(x * 10);
        }
    }
    return r;
}

ColourRef gradient_at(int x, int y) { return rgb(uint8_t(x * 10), uint8_t(y * 10), 7); }

using Display = PaneFixture;

TEST_F(Display, RastersAtNaturalSizeOrStretched) {
    const Raster r = gradient(4, 3);
    struct Case {
        int right, bottom;
        bool stretched;
    };
    // Both -1 and a rectangle of exactly the Raster's size draw unscaled; any other stretches.
    const Case cases[] = {{-1, -1, false}, {14, 13, false}, {18, 16, true}};
    for (const Case& c : cases) {
        fill(rgb(255, 255, 255));
        EXPECT_EQ(draw_raster(&pane, &r, 10, 10, c.right, c.bottom), 0);
        EXPECT_EQ(pane.dc, nullptr);   // the borrowed context is given back
        EXPECT_EQ(at(10, 10), gradient_at(0, 0));
        if (c.stretched) {
            EXPECT_EQ(at(11, 10), gradient_at(0, 0));   // 4 -> 8 columns: each twice
            EXPECT_EQ(at(17, 15), gradient_at(3, 2));   // 3 -> 6 rows
            EXPECT_EQ(at(18, 16), rgb(255, 255, 255));
        } else {
            EXPECT_EQ(at(11, 10), gradient_at(1, 0));
            EXPECT_EQ(at(13, 12), gradient_at(3, 2));
            EXPECT_EQ(at(14, 12), rgb(255, 255, 255));
        }
    }
    const Raster empty;
    EXPECT_EQ(draw_raster(&pane, &empty, 0, 0, -1, -1), 0);
    EXPECT_EQ(draw_raster(&pane, nullptr, 0, 0, -1, -1), 0);
}

TEST_F(Display, RasterOffsetStartsAtTheSourcePixelAndIsClipped) {
    const Raster r = gradient(6, 5);
    EXPECT_EQ(draw_raster_offset(&pane, &r, 20, 20, 23, 22, 2, 1), 0);
    EXPECT_EQ(at(20, 20), gradient_at(2, 1));
    EXPECT_EQ(at(22, 21), gradient_at(4, 2));
    EXPECT_EQ(at(23, 20), rgb(255, 255, 255));   // right edge excluded
    EXPECT_EQ(at(20, 22), rgb(255, 255, 255));   // bottom edge excluded
    // The clipping is the whole client area afterwards.
    pane.dc = get_dc(pane.window);
    draw_raster_offset(&pane, &r, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(clip_rect(pane.dc).right, 300);
    release_dc(pane.window, pane.dc);
    pane.dc = nullptr;
}

TEST_F(Display, FramesAndInvertedOutlines) {
    frame_rectangle(&pane, 5, 5, 15, 12, 0, 128, 0);
    EXPECT_EQ(at(5, 5), rgb(0, 128, 0));
    EXPECT_EQ(at(14, 11), rgb(0, 128, 0));
    EXPECT_EQ(at(15, 11), rgb(255, 255, 255));
    EXPECT_EQ(at(10, 8), rgb(255, 255, 255));

    const Raster r = gradient(20, 20);
    draw_raster(&pane, &r, 40, 40, -1, -1);
    int w = 0, h = 0;
    const std::vector<uint8_t> before = test_pixels(pane.window, &w, &h);
    DcHandle dc = get_dc(pane.window);
    invert_outline(dc, Rect{42, 43, 55, 58}, PATTERN_DST_INVERT);
    EXPECT_EQ(test_pixel(pane.window, 48, 43), rgb(255 - 80, 255 - 30, 255 - 7));
    EXPECT_EQ(test_pixel(pane.window, 48, 50), gradient_at(8, 10));   // inside untouched
    invert_outline(dc, Rect{42, 43, 55, 58}, PATTERN_DST_INVERT);
    release_dc(pane.window, dc);
    EXPECT_EQ(test_pixels(pane.window, &w, &h), before);
}

TEST_F(Display, ClippingAPaneBorrowsAContextUntilUnclipped) {
    clip_pane(&pane, 10, 10, 12, 12);   // right and bottom included
    ASSERT_NE(pane.dc, nullptr);
    fill_rect(pane.dc, Rect{0, 0, 50, 50}, rgb(0, 0, 0));
    EXPECT_EQ(at(12, 12), rgb(0, 0, 0));
    EXPECT_EQ(at(13, 12), rgb(255, 255, 255));
    EXPECT_EQ(at(9, 10), rgb(255, 255, 255));
    unclip_pane(&pane);
    EXPECT_EQ(pane.dc, nullptr);

    // With a context of its own the pane keeps it; only the clipping goes back.
    pane.dc = get_dc(pane.window);
    DcHandle own = pane.dc;
    clip_pane(&pane, 0, 0, 4, 4);
    unclip_pane(&pane);
    EXPECT_EQ(pane.dc, own);
    EXPECT_EQ(clip_rect(own).right, 300);
    release_dc(pane.window, own);
    pane.dc = nullptr;
}

TEST_F(Display, NothingHappensWithoutAWindow) {
    Pane nowhere;
    const Raster r = gradient(2, 2);
    EXPECT_EQ(draw_raster(&nowhere, &r, 0, 0, -1, -1), 0);
    frame_rectangle(&nowhere, 0, 0, 5, 5, 1, 2, 3);
    clip_pane(&nowhere, 0, 0, 5, 5);
    EXPECT_EQ(nowhere.dc, nullptr);
    unclip_pane(&nowhere);
}

}   // namespace
