// Bitmap font reader on arbitrary bytes: every character's glyph, advance and coverage.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/bitmap_font.h"

// Characters the font has no glyph for are skipped, and the text width at the end reads at most
// 256 input bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BitmapFont font;
    if (font_parse(std::span<const uint8_t>(data, size), font) != FONT_OK) return 0;
    unsigned sum = 0;
    for (int ch = 0; ch < 256; ++ch) {
        FontGlyph glyph;
        if (!font_glyph(font, static_cast<unsigned char>(ch), glyph)) continue;
        // Rows and columns start one before the glyph and end one past it, so coverage is also
        // asked for outside its edges; columns stop at 63 however wide the glyph.
        for (int row = -1; row <= font.height; ++row)
            for (int i = -1; i <= glyph.width && i < 64; ++i) sum += font_coverage(font, row, glyph.left + i);
    }
    sum += font_text_width(font, std::string_view(reinterpret_cast<const char*>(data), size < 256 ? size : 256));
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
