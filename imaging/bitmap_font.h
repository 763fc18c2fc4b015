#pragma once
// The tool's private anti-aliased bitmap font ("pfnt" resource): a strip of coverage bytes with one
// glyph per character from "!" onwards. All numbers are 16-bit signed little-endian:
//   0 glyph count n, 2 strip width w (bytes per row), 4 height h (rows),
//   6 left column of each glyph (n entries, ascending), 6 + 2n extra advance of each glyph,
//   6 + 4n coverage bytes, w * h, row by row from the top.
// A glyph runs from its left column up to the next glyph's (the last one to the strip width).
#include <cstdint>
#include <span>
#include <string_view>

constexpr int FONT_FIRST_CHAR = 0x21;
constexpr int FONT_BLANK_ADVANCE = 2;   // advance of characters with no glyph

struct BitmapFont {
    int glyph_count = 0;
    int strip_width = 0;
    int height = 0;
    std::span<const uint8_t> bytes;   // the whole checked resource
};

struct FontGlyph {
    int left = 0;            // first strip column
    int width = 0;           // columns it covers
    int extra_advance = 0;   // added to the width to step the pen
};

enum FontStatus : int {
    FONT_OK = 0,
    FONT_TRUNCATED = 1,   // the bytes end before the tables or the strip
    FONT_INVALID = 2,     // negative sizes, or left columns that fall back or leave the strip
};

// Checks the tables and the strip so that later lookups need no further checks.
int font_parse(std::span<const uint8_t> bytes, BitmapFont& out);

// The glyph of a character. False (and nothing drawn) for characters 0x20 and below and for those
// past the font's last glyph; bytes 0x80 and up count as such characters too.
bool font_glyph(const BitmapFont& font, unsigned char ch, FontGlyph& out);

// How far the pen moves after the character: width + extra advance, or 2 without a glyph.
int font_advance(const BitmapFont& font, unsigned char ch);

// Sum of the advances of the text, exactly as drawing steps the pen.
int font_text_width(const BitmapFont& font, std::string_view text);

// Coverage 0 (background) .. 240 at strip row `row` (from the top) and column `column`; 0 outside.
uint8_t font_coverage(const BitmapFont& font, int row, int column);
