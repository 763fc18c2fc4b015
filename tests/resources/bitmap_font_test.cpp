// The bitmap font reader on a tiny hand-made font, and its refusal of damaged tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/bitmap_font.h"

namespace {

// Low byte first, keeping the two's complement bits: -1 becomes FF FF, which a signed 16-bit read
// turns back into -1.
void put16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Three glyphs "!", '"', "#" in a 7-column, 2-row strip: widths 2, 1, 4; extra advances 0, -1, 1.
// The header fields can be damaged; the bytes always hold the 14 coverage bytes of 7 x 2.
std::vector<uint8_t> tiny_font(std::vector<int> lefts = {0, 2, 3}, int count = 3, int strip = 7, int rows = 2) {
    // The undamaged font takes 32 bytes: 6 of header, 6 of left columns, 6 of extra advances and
    // 14 of coverage.
    std::vector<uint8_t> out;
    put16(out, count);                                // glyph count
    put16(out, strip);                                // strip width
    put16(out, rows);                                 // rows
    for (int left : lefts) put16(out, left);          // left columns
    for (int extra : {0, -1, 1}) put16(out, extra);   // extra advances
    // The values climb by 16 from 0 to 208 without a repeat, so a wrong row or column shows up as
    // a wrong value.
    for (int i = 0; i < 7 * 2; ++i) out.push_back(static_cast<uint8_t>(16 * (i % 16)));
    return out;
}

}   // namespace

TEST(BitmapFont, GlyphsWidthsAndAdvances) {
    std::vector<uint8_t> bytes = tiny_font();
    BitmapFont font;
    ASSERT_EQ(font_parse(bytes, font), FONT_OK);
    // A glyph's width is the next left column minus its own, with the strip width closing the last
    // one: 2 - 0, 3 - 2, 7 - 3. The advance adds the extra advance, so '"' gets 1 - 1 = 0 and '#'
    // gets 4 + 1 = 5. A character without a glyph advances 2.
    struct Case {
        unsigned char ch;
        bool has_glyph;
        int left, width, advance;
    };
    const Case cases[] = {
        {'!', true, 0, 2, 2},
        {'"', true, 2, 1, 0},
        {'#', true, 3, 4, 5},
        {' ', false, 0, 0, 2},
        {'\t', false, 0, 0, 2},
        {0, false, 0, 0, 2},
        {'$', false, 0, 0, 2},   // past the last glyph: not looked up
                                 // beyond the tables
        {0xE9, false, 0, 0, 2},
    };
    for (const Case& c : cases) {
        FontGlyph glyph;
        EXPECT_EQ(font_glyph(font, c.ch, glyph), c.has_glyph) << int(c.ch);
        if (c.has_glyph) {
            EXPECT_EQ(glyph.left, c.left) << int(c.ch);
            EXPECT_EQ(glyph.width, c.width) << int(c.ch);
        }
        EXPECT_EQ(font_advance(font, c.ch), c.advance) << int(c.ch);
    }
    EXPECT_EQ(font_text_width(font, ""), 0);
    EXPECT_EQ(font_text_width(font, "! #\"z"), 2 + 2 + 5 + 0 + 2);
}

TEST(BitmapFont, CoverageIsReadInsideTheStripOnly) {
    std::vector<uint8_t> bytes = tiny_font();
    BitmapFont font;
    ASSERT_EQ(font_parse(bytes, font), FONT_OK);
    EXPECT_EQ(font_coverage(font, 0, 0), 0);
    EXPECT_EQ(font_coverage(font, 0, 6), 96);
    EXPECT_EQ(font_coverage(font, 1, 0), 112);   // row 1 starts at strip byte 7
    EXPECT_EQ(font_coverage(font, 2, 0), 0);
    // Column 7 is one past the row. Reading on in the strip would give 112, the first byte of row
    // 1, so 0 shows that the column has its own check.
    EXPECT_EQ(font_coverage(font, 0, 7), 0);
    EXPECT_EQ(font_coverage(font, -1, 0), 0);
}

TEST(BitmapFont, RefusesDamagedFonts) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int expected;
    };
    std::vector<uint8_t> whole = tiny_font();
    // A count of 2000 asks for 8000 bytes of tables, and 30000 x 30000 for 900,000,000 of
    // coverage. Both values are positive as signed 16-bit numbers, so the answer is truncated, not
    // invalid.
    const Case cases[] = {
        {"negative count", tiny_font({0, 2, 3}, -1), FONT_INVALID},
        {"negative strip", tiny_font({0, 2, 3}, 3, -7), FONT_INVALID},
        {"negative rows", tiny_font({0, 2, 3}, 3, 7, -2), FONT_INVALID},
        {"columns fall back", tiny_font({0, 3, 2}), FONT_INVALID},
        {"column past the strip", tiny_font({0, 2, 8}), FONT_INVALID},
        {"negative first column", tiny_font({-1, 2, 3}), FONT_INVALID},
        {"count larger than its tables", tiny_font({0, 2, 3}, 2000), FONT_TRUNCATED},
        {"strip larger than the bytes", tiny_font({0, 2, 3}, 3, 30000, 30000), FONT_TRUNCATED},
    };
    for (const Case& c : cases) {
        BitmapFont font;
        EXPECT_EQ(font_parse(c.bytes, font), c.expected) << c.what;
    }
    // Prefixes of 0 to 31 bytes cut the font inside the header, each table and the coverage in
    // turn.
    for (size_t length = 0; length < whole.size(); ++length) {
        BitmapFont font;
        EXPECT_EQ(font_parse(std::span(whole.data(), length), font), FONT_TRUNCATED) << length;
    }
}
