// The embedded resources as the windows use them: every picture at the size its place in the
// layout needs, the 8-bit variants on one shared colour table, the font's layout facts, and the
// icon and cursor readable.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "imaging/bitmap_font.h"
#include "imaging/dib.h"
#include "platform/resources.h"

namespace {

// The id is that of the 24-bit picture; its 8-bit variant has the same size and sits
// RESOURCE_8BIT_OFFSET higher.
struct Size {
    int id, width, height;
};

constexpr Size BITMAP_SIZES[] = {
    {200, 112, 40}, {201, 112, 40}, {202, 30, 30},  {203, 30, 4},   {204, 34, 34},  {205, 118, 34}, {206, 118, 34},
    {207, 118, 34}, {208, 118, 34}, {209, 118, 34}, {210, 118, 34}, {211, 2, 34},   {212, 2, 34},   {213, 118, 34},
    {214, 118, 34}, {215, 15, 10},  {216, 20, 16},  {217, 35, 12},  {218, 72, 10},  {219, 40, 13},  {220, 69, 11},
    {221, 68, 10},  {222, 40, 10},  {223, 36, 10},  {224, 79, 17},  {225, 72, 10},  {226, 40, 14},  {227, 69, 11},
    {228, 68, 10},  {229, 40, 10},  {230, 36, 10},  {231, 78, 16},  {232, 114, 24}, {233, 74, 74},  {234, 67, 67},
    {235, 60, 60},  {500, 352, 65},
};

// Uses EXPECT because the ASSERT macros return without a value and so work only in void functions.
// After a failure the caller still gets a Dib, and its own checks go on.
Dib load_bitmap(int id) {
    Dib dib;
    std::span<const uint8_t> bytes = find_resource(ResourceType::bitmap, id);
    EXPECT_FALSE(bytes.empty()) << "bitmap " << id;
    EXPECT_EQ(dib_parse(bytes, dib), DIB_OK) << "bitmap " << id;
    return dib;
}

// Needs four readable bytes at the pointer. The top byte is made unsigned before its shift, since
// 0x80 or more moved up by 24 bits does not fit a signed int.
uint32_t le32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24; }

// Alpha is left out, so a match says nothing about transparency.
bool same_colour(DibColour a, DibColour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}   // namespace

TEST(EmbeddedResources, EveryBitmapHasItsSizeInBothDepths) {
    for (const Size& size : BITMAP_SIZES) {
        SCOPED_TRACE(size.id);
        Dib full = load_bitmap(size.id);
        EXPECT_EQ(full.width, size.width);
        EXPECT_EQ(full.height, size.height);
        EXPECT_EQ(full.bits_per_pixel, 24);
        EXPECT_EQ(full.colour_count, 0u);

        Dib reduced = load_bitmap(size.id + RESOURCE_8BIT_OFFSET);
        EXPECT_EQ(reduced.width, size.width);
        EXPECT_EQ(reduced.height, size.height);
        EXPECT_EQ(reduced.bits_per_pixel, 8);
        EXPECT_EQ(reduced.colour_count, 256u);
    }
}

TEST(EmbeddedResources, ListsExactlyTheToolsIds) {
    std::set<int> expected;
    for (const Size& size : BITMAP_SIZES) {
        expected.insert(size.id);
        expected.insert(size.id + RESOURCE_8BIT_OFFSET);
    }
    std::vector<int> ids = resource_ids(ResourceType::bitmap);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), expected);
    // The set above hides duplicates, so the count is compared as well: an id listed twice fails
    // here.
    EXPECT_EQ(ids.size(), expected.size());
    EXPECT_EQ(resource_ids(ResourceType::font), std::vector<int>{RESOURCE_FONT_ID});
    EXPECT_EQ(resource_ids(ResourceType::icon), std::vector<int>{RESOURCE_ICON_ID});
    EXPECT_EQ(resource_ids(ResourceType::cursor), std::vector<int>{RESOURCE_CURSOR_ID});
}

TEST(EmbeddedResources, UnknownTypeOrIdIsEmpty) {
    // 199 and 236 lie just outside the run 200 to 235. The later lines ask for ids that exist
    // under another type, so a lookup by id alone would fail them.
    EXPECT_TRUE(find_resource(ResourceType::bitmap, 199).empty());
    EXPECT_TRUE(find_resource(ResourceType::bitmap, 236).empty());
    EXPECT_TRUE(find_resource(ResourceType::bitmap, RESOURCE_FONT_ID).empty());
    EXPECT_TRUE(find_resource(ResourceType::font, 200).empty());
    EXPECT_TRUE(find_resource(ResourceType::cursor, RESOURCE_ICON_ID).empty());
}

TEST(EmbeddedResources, EightBitVariantsShareOneTableWithStaticColoursAndPureBlue) {
    Dib palette = load_bitmap(RESOURCE_PALETTE_BITMAP_ID);
    // Stops here on a wrong size, because this table is the yardstick for all that follows: 256
    // entries of 4 bytes. The comparison below is bytewise and so includes the fourth byte of each
    // entry.
    ASSERT_EQ(palette.colour_table.size(), 256u * 4);
    for (const Size& size : BITMAP_SIZES) {
        Dib reduced = load_bitmap(size.id + RESOURCE_8BIT_OFFSET);
        EXPECT_TRUE(std::equal(reduced.colour_table.begin(), reduced.colour_table.end(), palette.colour_table.begin(),
                               palette.colour_table.end()))
            << "bitmap " << size.id + RESOURCE_8BIT_OFFSET;
    }
    // The colours an 8-bit display keeps for itself, at both ends of the table.
    const std::array<std::array<uint8_t, 3>, 20> static_colours = {{
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    }};
    for (int i = 0; i < 20; ++i) {
        // The first ten colours sit in entries 0 to 9 and the other ten in 246 to 255: i = 10
        // gives 246 and i = 19 gives 255.
        const uint32_t entry = i < 10 ? i : 236 + i;
        DibColour c = dib_table_colour(palette, entry);
        EXPECT_EQ((std::array<uint8_t, 3>{c.red, c.green, c.blue}), static_colours[i]) << "entry " << entry;
    }
    bool blue_between = false;
    // Searches only entries 10 to 245. Pure blue is also static colour 16, in entry 252, and that
    // copy must not satisfy this check. DibColour takes blue as its first value, unlike the red,
    // green, blue rows above.
    for (uint32_t i = 10; i < 246; ++i)
        blue_between |= same_colour(dib_table_colour(palette, i), DibColour{255, 0, 0, 255});
    EXPECT_TRUE(blue_between) << "pure blue is missing from the colour grid";
}

TEST(EmbeddedResources, KeyedShapesAreSurroundedByPureBlueInBothDepths) {
    const DibColour blue{255, 0, 0, 255};
    // 234 and 235 are the 24-bit pictures, 334 and 335 their 8-bit variants, whose pixels reach
    // their colour through the table.
    for (int id : {234, 235, 334, 335}) {
        SCOPED_TRACE(id);
        Dib dib = load_bitmap(id);
        // These are the last column and row, not the size: dib_pixel gives alpha 0 from the width
        // onwards. A 67-pixel picture has its corners at 0 and 66 and is probed in the middle at
        // 33.
        const int w = dib.width - 1, h = dib.height - 1;
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
            EXPECT_TRUE(same_colour(dib_pixel(dib, x, y), blue)) << x << "," << y;
        EXPECT_FALSE(same_colour(dib_pixel(dib, w / 2, h / 2), blue));
    }
}

TEST(EmbeddedResources, FontHasTheToolsLayout) {
    std::span<const uint8_t> bytes = find_resource(ResourceType::font, RESOURCE_FONT_ID);
    // The size follows from the three facts checked below: 6 header bytes, 93 glyphs with 4 table
    // bytes each, and 618 x 9 coverage bytes make 6 + 372 + 5562 = 5940. The 93 glyphs run from
    // '!' (33) to '}' (125).
    ASSERT_EQ(bytes.size(), 5940u);
    BitmapFont font;
    ASSERT_EQ(font_parse(bytes, font), FONT_OK);
    EXPECT_EQ(font.glyph_count, 93);
    EXPECT_EQ(font.strip_width, 618);
    EXPECT_EQ(font.height, 9);

    const std::pair<char, int> lefts[] = {{'!', 0}, {'"', 6}, {'#', 12}, {'$', 20}, {'}', 614}};
    for (auto [ch, left] : lefts) {
        FontGlyph glyph;
        ASSERT_TRUE(font_glyph(font, ch, glyph)) << ch;
        EXPECT_EQ(glyph.left, left) << ch;
    }
    FontGlyph a, brace;
    ASSERT_TRUE(font_glyph(font, 'A', a));
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.extra_advance, -1);
    // The width of 8 plus the extra advance of -1.
    EXPECT_EQ(font_text_width(font, "A"), 7);
    ASSERT_TRUE(font_glyph(font, '}', brace));
    // The last glyph has no following left column, so the strip width ends it: 618 - 614 = 4.
    EXPECT_EQ(brace.width, 4);
    EXPECT_EQ(font_text_width(font, " "), 2);

    // Coverage uses the 16 levels 0, 16, ..., 240, and every glyph leaves some ink.
    std::set<int> levels;
    for (int row = 0; row < font.height; ++row)
        for (int column = 0; column < font.strip_width; ++column) levels.insert(font_coverage(font, row, column));
    // The three checks work together: sixteen different multiples of 16 with 240 as the highest
    // leave no level out.
    for (int level : levels) EXPECT_EQ(level % 16, 0) << level;
    EXPECT_EQ(levels.size(), 16u);
    EXPECT_EQ(*levels.rbegin(), 240);
    for (int ch = '!'; ch <= '}'; ++ch) {
        FontGlyph glyph;
        ASSERT_TRUE(font_glyph(font, static_cast<unsigned char>(ch), glyph));
        int ink = 0;
        for (int row = 0; row < font.height; ++row)
            for (int i = 0; i < glyph.width; ++i) ink += font_coverage(font, row, glyph.left + i);
        EXPECT_GT(ink, 0) << static_cast<char>(ch);
        EXPECT_GE(glyph.extra_advance, -3) << static_cast<char>(ch);
        EXPECT_LE(glyph.extra_advance, 1) << static_cast<char>(ch);
    }
}

TEST(EmbeddedResources, CursorIsAnArrowWithItsHotSpotAtOneOne) {
    std::span<const uint8_t> bytes = find_resource(ResourceType::cursor, RESOURCE_CURSOR_ID);
    ASSERT_GT(bytes.size(), 4u);
    // The resource opens with the hot spot as two 16-bit numbers, low byte first, x before y. The
    // picture starts after these 4 bytes, so they are skipped before parsing.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 1);
    Dib image;
    ASSERT_EQ(dib_parse_masked(bytes.subspan(4), image), DIB_OK);
    EXPECT_EQ(image.width, 32);
    // This is the height of the colour rows alone; dib_parse_masked halves the header's height,
    // which counts the mask rows too.
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.bits_per_pixel, 32);
    EXPECT_EQ(dib_pixel(image, 1, 1).alpha, 255);   // the tip is solid
    EXPECT_EQ(dib_pixel(image, 30, 1).alpha, 0);    // the corner away from the arrow is clear
}

TEST(EmbeddedResources, IconGroupHoldsSquareImages) {
    std::span<const uint8_t> bytes = find_resource(ResourceType::icon, RESOURCE_ICON_ID);
    ASSERT_GE(bytes.size(), 6u);
    const int count = bytes[4] | bytes[5] << 8;
    ASSERT_GE(count, 1);
    // The directory is a 6-byte header followed by 16 bytes per image. Its full length is checked
    // before the loop reads an entry.
    ASSERT_GE(bytes.size(), 6u + 16u * count);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        const uint8_t* entry = bytes.data() + 6 + 16 * i;
        const uint32_t length = le32(entry + 8);
        const uint32_t offset = le32(entry + 12);
        // Offsets count from the start of the whole resource. Widening to size_t keeps a 64-bit
        // sum from wrapping, and the check must precede subspan, which is undefined for a range
        // outside the span.
        ASSERT_LE(size_t{offset} + length, bytes.size());
        Dib image;
        ASSERT_EQ(dib_parse_masked(bytes.subspan(offset, length), image), DIB_OK);
        EXPECT_EQ(image.width, image.height);
        // The entry's first byte holds the width, so this can hold only for images up to 255
        // pixels wide.
        EXPECT_EQ(image.width, entry[0]);
        sizes.insert(image.width);
    }
    EXPECT_TRUE(sizes.count(32));
}
