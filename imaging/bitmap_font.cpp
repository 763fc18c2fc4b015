/*
 * Checks a font resource once, then answers glyph, width and coverage questions straight from its
 * bytes. font_parse has to succeed first, because the table reads behind font_glyph do no bounds
 * checks of their own. The font keeps only a view, so the resource bytes must outlive it. Text
 * width is built from font_advance, which rests on font_glyph, while font_coverage reads the strip
 * by row and column.
 */
#include "imaging/bitmap_font.h"

namespace {

constexpr size_t FONT_HEADER_SIZE = 6;

// The cast restores the sign: bytes FF FF give -1, not 65535.
int16_t load_le16s(const uint8_t* at) { return static_cast<int16_t>(at[0] | at[1] << 8); }

// Entry `index` of the table that starts at byte `table` (both checked by font_parse).
int table_entry(const BitmapFont& font, size_t table, int index) {
    return load_le16s(font.bytes.data() + table + static_cast<size_t>(index) * 2);
}

size_t left_table() { return FONT_HEADER_SIZE; }
size_t advance_table(const BitmapFont& font) { return FONT_HEADER_SIZE + size_t(font.glyph_count) * 2; }
// Two tables of 2 bytes per glyph come first, so with 10 glyphs the strip starts at 6 + 40 = 46.
size_t strip_start(const BitmapFont& font) { return FONT_HEADER_SIZE + size_t(font.glyph_count) * 4; }

}   // namespace

int font_parse(std::span<const uint8_t> bytes, BitmapFont& out) {
    if (bytes.size() < FONT_HEADER_SIZE) return FONT_TRUNCATED;
    BitmapFont font;
    font.glyph_count = load_le16s(bytes.data());
    font.strip_width = load_le16s(bytes.data() + 2);
    font.height = load_le16s(bytes.data() + 4);
    // Negative values must go before the conversions to size_t below, where they would become
    // huge.
    if (font.glyph_count < 0 || font.strip_width < 0 || font.height < 0) return FONT_INVALID;
    font.bytes = bytes;
    // Every field is at most 32767, so the sizes below cannot overflow.
    const size_t strip_bytes = size_t(font.strip_width) * size_t(font.height);
    if (bytes.size() < strip_start(font) + strip_bytes) return FONT_TRUNCATED;

    int previous = 0;
    for (int g = 0; g < font.glyph_count; ++g) {
        const int left = table_entry(font, left_table(), g);
        // Equal neighbours pass and make a glyph of width 0; a falling column would give
        // font_glyph a negative width.
        if (left < previous || left > font.strip_width) return FONT_INVALID;
        previous = left;
    }
    // Written only on success, so a failed parse leaves the caller's font as it was.
    out = font;
    return FONT_OK;
}

bool font_glyph(const BitmapFont& font, unsigned char ch, FontGlyph& out) {
    if (ch < FONT_FIRST_CHAR || ch - FONT_FIRST_CHAR >= font.glyph_count) return false;
    const int g = ch - FONT_FIRST_CHAR;
    const int left = table_entry(font, left_table(), g);
    // Left columns 0, 5 and 9 in a strip 12 wide give widths 5, 4 and 3.
    const int end = g + 1 < font.glyph_count ? table_entry(font, left_table(), g + 1) : font.strip_width;
    out = FontGlyph{left, end - left, table_entry(font, advance_table(font), g)};
    return true;
}

int font_advance(const BitmapFont& font, unsigned char ch) {
    FontGlyph glyph;
    if (!font_glyph(font, ch, glyph)) return FONT_BLANK_ADVANCE;
    return glyph.width + glyph.extra_advance;
}

int font_text_width(const BitmapFont& font, std::string_view text) {
    int width = 0;
    for (char ch : text) width += font_advance(font, static_cast<unsigned char>(ch));
    return width;
}

uint8_t font_coverage(const BitmapFont& font, int row, int column) {
    if (row < 0 || column < 0 || row >= font.height || column >= font.strip_width) return 0;
    return font.bytes[strip_start(font) + size_t(row) * size_t(font.strip_width) + size_t(column)];
}
