// Resource bitmaps into panes: cache, 8-bit variants, palettes, tiling, keying, stretching.
#include <algorithm>

#include "imaging/dib.h"
#include "imaging/display_text.h"
#include "pane_fixture.h"
#include "platform/resources.h"

namespace {

using DisplayBitmaps = PaneFixture;

// The bitmap's own pixel, read by drawing it alone into a scratch corner.
ColourRef bitmap_pixel(Pane* pane, BitmapHandle bitmap, int x, int y) {
    // Drawing at (0, 0) makes window and bitmap coordinates equal, but it overwrites the pane's
    // top left corner. Tests must therefore read their reference pixels before they fill and draw,
    // or after their last check of that area.
    DcHandle dc = get_dc(pane->window);
    draw_bitmap(dc, 0, 0, bitmap);
    const ColourRef c = get_pixel(dc, x, y);
    release_dc(pane->window, dc);
    return c;
}

TEST_F(DisplayBitmaps, PaneCacheKeepsOneLoadPerId) {
    PaletteHandle palette = nullptr;
    BitmapHandle first = pane_bitmap(&pane, 204, &palette);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(palette, nullptr);   // 24-bit: no colour table
    EXPECT_EQ(bitmap_width(first), 34);
    EXPECT_EQ(bitmap_height(first), 34);
    // The second request gives the same handle, and a null palette pointer is accepted.
    EXPECT_EQ(pane_bitmap(&pane, 204, nullptr), first);
    ASSERT_NE(pane.bitmap_cache, nullptr);
    EXPECT_EQ(pane.bitmap_cache->bitmap_id, 204);
    EXPECT_EQ(pane.bitmap_cache->next, nullptr);
    EXPECT_EQ(pane_bitmap(&pane, 4242, nullptr), nullptr);   // missing: nothing cached
    EXPECT_EQ(pane.bitmap_cache->next, nullptr);
}

// With 8 bits per pixel, asking for 204 loads resource 304, yet the cache entry keeps the asked id
// 204. A later lookup therefore works with the same number at either depth.
TEST_F(DisplayBitmaps, EightBitPanesLoadTheVariantUnderTheAskedId) {
    pane.bits_per_pixel = 8;
    PaletteHandle palette = nullptr;
    BitmapHandle bitmap = pane_bitmap(&pane, 204, &palette);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette_size(palette), 256);
    ASSERT_NE(pane.bitmap_cache, nullptr);
    EXPECT_EQ(pane.bitmap_cache->bitmap_id, 204);
    EXPECT_EQ(pane.bitmap_cache->bitmap_palette, palette);

    PaletteHandle variant_palette = nullptr;
    BitmapHandle variant = load_bitmap_resource(304, &variant_palette);
    ASSERT_NE(variant, nullptr);
    // Steps of 11 sample 0, 11, 22 and 33, so the first and last rows and columns of the 34 x 34
    // bitmap are among the 16 points.
    for (int y = 0; y < 34; y += 11)
        for (int x = 0; x < 34; x += 11)
            EXPECT_EQ(bitmap_pixel(&pane, bitmap, x, y), bitmap_pixel(&pane, variant, x, y));
    // This copy was loaded directly, outside the pane's cache, so the test frees it and its
    // palette itself.
    delete_bitmap(variant);
    delete_palette(variant_palette);
}

// Draws a plain fill, a bitmap and system text on a simulated 8-bit display, then checks that the
// sampled pixels all have colours from the selected palette.
TEST_F(DisplayBitmaps, EightBitDisplaysShowOnlyThePaletteOfBitmap300) {
    set_simulated_display_depth(8);
    pane.bits_per_pixel = uint8_t(display_bits_per_pixel());
    // What a window does on its first paint there: the palette of 300, selected and realised.
    BitmapHandle face = load_bitmap_resource(300, &pane.palette);
    ASSERT_NE(pane.palette, nullptr);
    // Only the palette is needed here; it stays valid after the bitmap it came with is deleted.
    delete_bitmap(face);
    pane.dc = get_dc(pane.window);
    // The palette must be selected into the context before it can be realised, and both come
    // before any drawing.
    select_palette(pane.dc, pane.palette);
    EXPECT_EQ(realize_palette(pane.dc), 256);
    fill_rect(pane.dc, Rect{0, 0, 300, 200}, rgb(123, 77, 201));
    draw_resource_bitmap(&pane, 0, 0, -1, -1, 233);
    draw_system_text(&pane, 0, 100, 10, 200, 90, "Audio");
    release_dc(pane.window, pane.dc);
    pane.dc = nullptr;
    std::vector<ColourRef> allowed;
    for (int i = 0; i < 256; ++i) {
        PaletteEntry e{};
        ASSERT_TRUE(palette_entry(pane.palette, i, &e));
        allowed.push_back(rgb(e.red, e.green, e.blue));
    }
    // Every third pixel of the 300 x 200 area is looked up, 100 across by 67 down.
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 300; x += 3)
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), at(x, y)), allowed.end()) << x << "," << y;
    // Deleted only after the context that had it selected is released; the field is then cleared
    // so that the pane keeps no stale handle.
    delete_palette(pane.palette);
    pane.palette = nullptr;
}

TEST_F(DisplayBitmaps, PaletteFromHeader) {
    DibColour table[256] = {};
    // The table holds blue, green, red, so {30, 20, 10, 0} must come out as red 10, green 20, blue
    // 30.
    table[3] = {30, 20, 10, 0};
    DibHeader header;
    header.bits_per_pixel = 8;
    int count = -1;
    PaletteHandle palette = palette_from_dib(header, table, 256, &count);
    EXPECT_EQ(count, 256);
    PaletteEntry entry{};
    ASSERT_TRUE(palette_entry(palette, 3, &entry));
    EXPECT_EQ(entry.red, 10);
    EXPECT_EQ(entry.green, 20);
    EXPECT_EQ(entry.blue, 30);
    EXPECT_EQ(entry.flags, 0);
    delete_palette(palette);

    header.colours_used = 16;   // the used count wins
    palette = palette_from_dib(header, table, 256, &count);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(palette_size(palette), 16);
    delete_palette(palette);

    // With a used count of 0 an 8-bit header means the full 256 colours, so a table of 100 entries
    // gives no palette. A 24-bit header gives none either, and sets the count to 0.
    header.colours_used = 0;
    EXPECT_EQ(palette_from_dib(header, table, 100, &count), nullptr);   // table too short
    header.bits_per_pixel = 24;
    EXPECT_EQ(palette_from_dib(header, table, 256, &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(DisplayBitmaps, TilesStartOnTheGridBeforeTheRectangle) {
    fill(rgb(1, 1, 1));
    BitmapHandle texture = pane_bitmap(&pane, 204, nullptr);
    ColourRef tile[34][34];
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 34; ++x) tile[y][x] = bitmap_pixel(&pane, texture, x, y);
    // Covers the texture that bitmap_pixel left in the corner, so that any pixel not of the
    // background colour comes from the tiling.
    fill(rgb(1, 1, 1));
    // Grid anchored at (0, 64): columns 102, 136, ...; rows 132, 166, ...
    tile_bitmap(&pane, 0, 64, 132, 132, 200, 180, 204);
    // The tile's column is the distance from the last grid line at or before the pixel: 132 - 102
    // = 30. Row 132 is itself a grid line (64 + 2 * 34), hence row 0.
    EXPECT_EQ(at(132, 132), tile[0][30]);
    EXPECT_EQ(at(135, 133), tile[1][33]);
    EXPECT_EQ(at(136, 132), tile[0][0]);
    EXPECT_EQ(at(170, 170), tile[4][0]);
    // Here the grid lines before the pixel are column 170 and row 166, which gives 200 - 170 = 30
    // and 180 - 166 = 14.
    EXPECT_EQ(at(200, 180), tile[14][30]);   // right and bottom included
    EXPECT_EQ(at(201, 150), rgb(1, 1, 1));
    EXPECT_EQ(at(131, 150), rgb(1, 1, 1));
    EXPECT_EQ(at(150, 181), rgb(1, 1, 1));
    // Anchored at the rectangle itself.
    tile_bitmap(&pane, -1, -1, 10, 20, 60, 60, 204);
    EXPECT_EQ(at(10, 20), tile[0][0]);
    // One whole tile further on, 10 + 34 and 20 + 34, the pattern starts again.
    EXPECT_EQ(at(44, 54), tile[0][0]);
}

TEST_F(DisplayBitmaps, KeyedBitmapsLeaveTheDestinationUnderTheKey) {
    fill(rgb(90, 60, 30));
    draw_resource_keyed(&pane, 10, 10, 0, 0, 255, 235);
    BitmapHandle disc = pane_bitmap(&pane, 235, nullptr);
    // Sorts the 3600 pixels of the 60 x 60 area into background left showing and disc drawn. No
    // pixel may show the key colour itself.
    int kept = 0, drawn = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const ColourRef shown = at(10 + x, 10 + y);
            EXPECT_NE(shown, rgb(0, 0, 255));
            if (shown == rgb(90, 60, 30))
                ++kept;
            else
                ++drawn;
        }
    EXPECT_GT(kept, 100);   // the disc's corners
    EXPECT_GT(drawn, 1000);
    // Read last, because bitmap_pixel draws over part of the area just counted.
    EXPECT_EQ(bitmap_pixel(&pane, disc, 0, 0), rgb(0, 0, 255));   // the source keeps its key
}

TEST_F(DisplayBitmaps, NaturalSizeOrStretchedDroppingLines) {
    BitmapHandle face = pane_bitmap(&pane, 201, nullptr);
    // The reference pixels are read before the fills, since reading them draws the bitmap into the
    // pane.
    const ColourRef first = bitmap_pixel(&pane, face, 0, 0);
    const ColourRef kept = bitmap_pixel(&pane, face, 110, 38);   // 112 x 40 halved: every other
    const ColourRef corner = bitmap_pixel(&pane, face, 111, 39);
    fill(rgb(255, 255, 255));
    draw_resource_bitmap(&pane, 20, 30, -1, -1, 201);
    EXPECT_EQ(at(20, 30), first);
    // The last pixel of the 112 x 40 bitmap lands at 20 + 111, 30 + 39.
    EXPECT_EQ(at(131, 69), corner);
    EXPECT_EQ(at(132, 69), rgb(255, 255, 255));
    fill(rgb(255, 255, 255));
    draw_resource_bitmap(&pane, 20, 30, 76, 50, 201);   // half size
    EXPECT_EQ(at(20, 30), first);
    // The target is 76 - 20 = 56 by 50 - 30 = 20, half of each side. Its last pixel (55, 19) takes
    // source pixel (110, 38), as odd columns and rows are dropped, not averaged.
    EXPECT_EQ(at(75, 49), kept);
    EXPECT_EQ(at(76, 49), rgb(255, 255, 255));
    EXPECT_EQ(at(75, 50), rgb(255, 255, 255));
}

TEST_F(DisplayBitmaps, EveryResourceBitmapLoadsAtItsSize) {
    for (const int id : resource_ids(ResourceType::bitmap)) {
        SCOPED_TRACE(id);
        Dib dib;
        // Parsing the resource separately gives a size and depth to hold against what the loader
        // returns.
        ASSERT_EQ(dib_parse(find_resource(ResourceType::bitmap, id), dib), DIB_OK);
        PaletteHandle palette = nullptr;
        BitmapHandle bitmap = load_bitmap_resource(id, &palette);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap_width(bitmap), dib.width);
        EXPECT_EQ(bitmap_height(bitmap), dib.height);
        // A palette must come back exactly when the resource has 8 bits per pixel.
        EXPECT_EQ(palette != nullptr, dib.bits_per_pixel == 8);
        delete_bitmap(bitmap);
        delete_palette(palette);
    }
}

}   // namespace
