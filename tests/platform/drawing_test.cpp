// Drawing primitives on a window's backing surface.
#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "recording_window.h"

namespace {

// These tests draw on a 40 by 30 window and read pixels back, so each expected colour is the
// result of one drawing rule. The fixture opens a fresh window and takes its drawing context for
// each test, and the helpers below it build small pictures in memory. Most checks come in pairs: a
// pixel the call must change, and a neighbour that must keep its old colour. Clip, pen, stretch
// mode and palette are set on the context, so within a test the order of calls decides what a
// later check sees.
struct Drawing : ::testing::Test {
    WindowHandle window = nullptr;
    DcHandle dc = nullptr;
    void SetUp() override {
        window = RecordingWindow::open(40, 30);
        ASSERT_NE(window, nullptr);
        dc = get_dc(window);
        ASSERT_NE(dc, nullptr);
        // The white ground is what later checks compare untouched pixels with, so a test that
        // expects white relies on this fill.
        fill_rect(dc, Rect{0, 0, 40, 30}, rgb(255, 255, 255));
    }
    void TearDown() override {
        release_dc(window, dc);
        destroy_window(window);
        // The depth is set without naming a window, so it would outlast this one. Resetting it
        // here covers a test that stops before its own reset.
        set_simulated_display_depth(32);
    }
};

// A bottom-up picture header with only the fields drawing reads.
DibHeader dib_header(int32_t width, int32_t height, uint16_t bits_per_pixel, uint32_t colours_used = 0) {
    DibHeader header;
    header.width = width;
    header.height = height;
    header.bits_per_pixel = bits_per_pixel;
    // Stays 0 for the 32-bit pictures, which carry no colour table; the 8-bit test passes 2.
    header.colours_used = colours_used;
    return header;
}

// A 3 x 2 bottom-up 32-bit bitmap: memory row 0 is the picture's bottom row.
struct SmallDib {
    DibHeader header = dib_header(3, 2, 32);
    // Each pixel is four bytes in the order blue, green, red, unused, so 0, 0, 255, 0 is red. A
    // row takes 3 * 4 = 12 bytes and needs no padding.
    uint8_t bits[3 * 2 * 4] = {
        // bottom row: red, green, blue
        0,
        0,
        255,
        0,
        0,
        255,
        0,
        0,
        255,
        0,
        0,
        0,
        // top row: black, white, grey
        0,
        0,
        0,
        0,
        255,
        255,
        255,
        0,
        128,
        128,
        128,
        0,
    };
    // The view holds pointers into this object, so the SmallDib must outlive every use of the
    // view. A 32-bit picture needs no colours, hence the null table and the count of 0.
    DibView view() const { return DibView{&header, nullptr, 0, bits}; }
};

TEST_F(Drawing, PixelsFramesAndClipping) {
    // Right and bottom are exclusive: the frame of 2, 2, 8, 6 has its last column at 7 and its
    // last row at 5.
    frame_rect(dc, Rect{2, 2, 8, 6}, rgb(10, 20, 30));
    EXPECT_EQ(get_pixel(dc, 2, 2), rgb(10, 20, 30));
    EXPECT_EQ(get_pixel(dc, 7, 5), rgb(10, 20, 30));
    EXPECT_EQ(get_pixel(dc, 8, 5), rgb(255, 255, 255));   // right edge excluded
    EXPECT_EQ(get_pixel(dc, 4, 4), rgb(255, 255, 255));   // inside stays

    const Rect clip{20, 20, 22, 22};
    set_clip_rect(dc, &clip);
    // The fill asks for the whole window, but only columns and rows 20 and 21 may change.
    fill_rect(dc, Rect{0, 0, 40, 30}, rgb(0, 0, 0));
    EXPECT_EQ(get_pixel(dc, 19, 20), COLOUR_INVALID);   // reads outside the clip fail
    // The clip has to go before the next reads, because 22, 21 lies outside it and would give
    // COLOUR_INVALID instead of its colour.
    set_clip_rect(dc, nullptr);
    EXPECT_EQ(get_pixel(dc, 21, 21), rgb(0, 0, 0));
    EXPECT_EQ(get_pixel(dc, 22, 21), rgb(255, 255, 255));
    // Columns run from 0 to 39, so 40 is the first one off the surface.
    EXPECT_EQ(get_pixel(dc, 40, 0), COLOUR_INVALID);
    // Reads through the window instead of the context, which shows that the drawing reached the
    // window's own surface.
    EXPECT_EQ(test_pixel(window, 21, 21), rgb(0, 0, 0));
}

TEST_F(Drawing, InvertingTwiceRestores) {
    set_pixel(dc, 5, 5, rgb(12, 34, 56));
    pattern_fill(dc, 3, 3, 6, 6, PATTERN_DST_INVERT);
    // Each channel becomes 255 minus itself: 255 - 12 = 243, 255 - 34 = 221, 255 - 56 = 199. A
    // second pass therefore gives the first value back.
    EXPECT_EQ(get_pixel(dc, 5, 5), rgb(243, 221, 199));
    EXPECT_EQ(get_pixel(dc, 3, 3), rgb(0, 0, 0));
    pattern_fill(dc, 3, 3, 6, 6, PATTERN_DST_INVERT);
    EXPECT_EQ(get_pixel(dc, 5, 5), rgb(12, 34, 56));
    EXPECT_EQ(get_pixel(dc, 3, 3), rgb(255, 255, 255));
}

TEST_F(Drawing, DibBlocksAreTakenFromTheTop) {
    const SmallDib dib;
    // Source rows are counted from the top of the picture although memory starts with the bottom
    // one. Target row 10 gets black, white, grey and row 11 gets red, green, blue.
    dib_to_device(dc, 10, 10, 3, 2, dib.view(), 0, 0);
    EXPECT_EQ(get_pixel(dc, 10, 10), rgb(0, 0, 0));
    EXPECT_EQ(get_pixel(dc, 11, 10), rgb(255, 255, 255));
    EXPECT_EQ(get_pixel(dc, 10, 11), rgb(255, 0, 0));
    EXPECT_EQ(get_pixel(dc, 12, 11), rgb(0, 0, 255));
    // A block from picture column 1, row 1 lands with that pixel at the target.
    dib_to_device(dc, 20, 20, 2, 1, dib.view(), 1, 1);
    // Picture row 1 is the bottom row, and starting at column 1 skips red, so green and blue
    // arrive.
    EXPECT_EQ(get_pixel(dc, 20, 20), rgb(0, 255, 0));
    EXPECT_EQ(get_pixel(dc, 21, 20), rgb(0, 0, 255));
    // The block is two pixels wide, so the third column keeps the white ground.
    EXPECT_EQ(get_pixel(dc, 22, 20), rgb(255, 255, 255));
}

TEST_F(Drawing, StretchModesDifferWhenShrinking) {
    // A white 4 x 1 picture with one black column; shrunk to 1 pixel, AND keeps the black,
    // dropping scans keeps the first column.
    const DibHeader header = dib_header(4, 1, 32);
    // Four pixels of four bytes; the black one is column 2, at bytes 8 to 11.
    const uint8_t bits[16] = {255, 255, 255, 0, 255, 255, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    const DibView view{&header, nullptr, 0, bits};
    EXPECT_EQ(set_stretch_mode(dc, STRETCH_AND_SCANS), STRETCH_AND_SCANS);
    stretch_dib(dc, 0, 0, 1, 1, view, 0, 0, 4, 1);
    // All four columns fall on one pixel and are combined per channel: 255 & 255 & 0 & 255 = 0.
    EXPECT_EQ(get_pixel(dc, 0, 0), rgb(0, 0, 0));
    set_stretch_mode(dc, STRETCH_DELETE_SCANS);
    stretch_dib(dc, 1, 0, 1, 1, view, 0, 0, 4, 1);
    EXPECT_EQ(get_pixel(dc, 1, 0), rgb(255, 255, 255));
    // Enlarging repeats pixels: 4 -> 8 gives each source column twice.
    stretch_dib(dc, 0, 5, 8, 1, view, 0, 0, 4, 1);
    // Target column x shows source column x / 2, so 4 and 5 both show the black column 2, and 6
    // shows column 3.
    EXPECT_EQ(get_pixel(dc, 4, 5), rgb(0, 0, 0));
    EXPECT_EQ(get_pixel(dc, 5, 5), rgb(0, 0, 0));
    EXPECT_EQ(get_pixel(dc, 6, 5), rgb(255, 255, 255));
}

TEST_F(Drawing, DeviceBitmapsFromEightBitPicturesAndKeying) {
    DibHeader header = dib_header(2, 1, 8, 2);
    const DibColour colours[2] = {{255, 0, 0, 0}, {0, 200, 0, 0}};   // blue, green
    // One byte per pixel, each an index into the colours. The two pixels are padded to a four-byte
    // row.
    const uint8_t bits[4] = {0, 1, 0, 0};
    BitmapHandle bitmap = create_device_bitmap(dc, DibView{&header, colours, 2, bits});
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap_width(bitmap), 2);
    draw_bitmap(dc, 0, 0, bitmap);
    EXPECT_EQ(get_pixel(dc, 0, 0), rgb(0, 0, 255));
    EXPECT_EQ(get_pixel(dc, 1, 0), rgb(0, 200, 0));
    // Put down first so that the keyed drawing has something recognisable to leave alone.
    set_pixel(dc, 0, 1, rgb(7, 8, 9));
    // Pixels equal to the key are skipped. The left pixel is blue, so the 7, 8, 9 beneath
    // survives, while the green one is drawn.
    draw_bitmap_keyed(dc, 0, 1, bitmap, rgb(0, 0, 255));
    EXPECT_EQ(get_pixel(dc, 0, 1), rgb(7, 8, 9));
    EXPECT_EQ(get_pixel(dc, 1, 1), rgb(0, 200, 0));
    delete_bitmap(bitmap);

    // The view points at this header, so changing the field is enough to describe a different
    // picture. Creation must answer null, which leaves nothing to delete.
    header.bits_per_pixel = 4;   // unsupported depth
    EXPECT_EQ(create_device_bitmap(dc, DibView{&header, colours, 2, bits}), nullptr);
}

TEST_F(Drawing, CosmeticLinesLeaveTheEndPointGeometricPensCoverIt) {
    move_to(dc, 0, 0);
    line_to(dc, 5, 0);
    // With no pen selected the line is black and covers columns 0 to 4; the end point 5, 0 is left
    // out.
    EXPECT_EQ(get_pixel(dc, 4, 0), rgb(0, 0, 0));
    EXPECT_EQ(get_pixel(dc, 5, 0), rgb(255, 255, 255));
    PenHandle pen = create_pen(1, rgb(200, 0, 0), PEN_JOIN_MITER, PEN_CAP_ROUND);
    // Selecting returns the pen that was there before, and null stands for the default one.
    EXPECT_EQ(select_pen(dc, pen), nullptr);
    move_to(dc, 0, 3);
    line_to(dc, 5, 8);
    EXPECT_EQ(get_pixel(dc, 5, 8), rgb(200, 0, 0));
    EXPECT_EQ(get_pixel(dc, 3, 6), rgb(200, 0, 0));
    // Takes the pen out of the context before it is deleted, and checks that the same handle comes
    // back.
    EXPECT_EQ(select_pen(dc, nullptr), pen);
    delete_pen(pen);
}

TEST_F(Drawing, SimulatedEightBitDisplayMapsToTheRealisedPalette) {
    set_simulated_display_depth(8);
    EXPECT_EQ(display_bits_per_pixel(), 8);
    // Without a palette of its own the window shows the static colours.
    set_pixel(dc, 0, 0, rgb(250, 10, 10));
    // The colour snaps to a close static one: 250, 10, 10 shows as pure red.
    EXPECT_EQ(get_pixel(dc, 0, 0), rgb(255, 0, 0));
    const PaletteEntry entries[2] = {{0, 0, 0, 0}, {100, 150, 200, 0}};
    PaletteHandle palette = create_palette(entries, 2);
    select_palette(dc, palette);
    // Returns the number of entries mapped, here both. The colours take effect for drawing after
    // this call.
    EXPECT_EQ(realize_palette(dc), 2);
    fill_rect(dc, Rect{0, 0, 2, 1}, rgb(110, 140, 190));
    // 110, 140, 190 is 10 away from the second entry in each channel and far from black, so that
    // entry is shown.
    EXPECT_EQ(get_pixel(dc, 1, 0), rgb(100, 150, 200));
    set_simulated_display_depth(32);
    set_pixel(dc, 1, 0, rgb(110, 140, 190));
    EXPECT_EQ(get_pixel(dc, 1, 0), rgb(110, 140, 190));
    // At 32 bits colours are kept exactly, as the pixel above shows, and there is nothing to map.
    EXPECT_EQ(realize_palette(dc), 0);
    delete_palette(palette);
}

TEST_F(Drawing, SystemTextDrawsInItsColourOnly) {
    set_text_colour(dc, rgb(0, 0, 200));
    set_text_transparent(dc, true);
    text_out(dc, 2, 2, "Wg");
    EXPECT_GT(text_width(dc, "Wg"), 8);
    int inked = 0, foreign = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const ColourRef c = get_pixel(dc, x, y);
            if (c == rgb(0, 0, 200)) ++inked;
            // Blends between white and the text colour only.
            if (red_of(c) != green_of(c) || blue_of(c) < red_of(c)) ++foreign;
        }
    // Counts only pixels in the full text colour; smoothed edges are lighter and do not count.
    EXPECT_GT(inked, 5);
    // Between white and 0, 0, 200 red and green fall together and blue stays at least as high;
    // halfway is about 128, 128, 228. White itself passes too.
    EXPECT_EQ(foreign, 0);
}

TEST(DibRows, PaddedToFourBytes) {
    // 3 pixels of 24 bits are 9 bytes, rounded up to 12. Five 8-bit pixels round up to 8, two
    // 32-bit ones already fill 8, and a negative width gives 0.
    EXPECT_EQ(dib_row_bytes(3, 24), 12u);
    EXPECT_EQ(dib_row_bytes(5, 8), 8u);
    EXPECT_EQ(dib_row_bytes(2, 32), 8u);
    EXPECT_EQ(dib_row_bytes(-1, 8), 0u);
}

}   // namespace
