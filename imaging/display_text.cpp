// Text into panes: the bitmap font blended pixel by pixel, and the system font.
#include "imaging/display_text.h"

#include "imaging/bitmap_font.h"
#include "imaging/display_context.h"
#include "platform/resources.h"

namespace {

bool load_font(BitmapFont* font) {
    // The font is looked up and parsed on each call; both text functions treat a failure as
    // nothing to measure or draw.
    return font_parse(find_resource(ResourceType::font, RESOURCE_FONT_ID), *font) == FONT_OK;
}

// One channel: what is there and the text colour, weighted by coverage out of 256; the sum
// keeps its low 8 bits.
uint8_t blend(uint8_t under, uint8_t colour, int a) { return uint8_t(under * (255 - a) / 256 + colour * a / 256); }

}   // namespace

int bitmap_text_width(Pane*, std::string_view text) {
    BitmapFont font;
    return load_font(&font) ? font_text_width(font, text) : 0;
}

void draw_bitmap_text(Pane* pane, int x, int y, uint8_t red, uint8_t green, uint8_t blue, std::string_view text) {
    BitmapFont font;
    if (!load_font(&font)) return;
    PaneContext context(pane);
    DcHandle dc = context.dc();
    if (!dc) return;
    for (const char c : text) {
        // A plain char may be signed, so byte 200 could otherwise reach the font lookup as -56.
        const auto ch = static_cast<unsigned char>(c);
        FontGlyph glyph;
        if (font_glyph(font, ch, glyph)) {
            for (int row = 0; row < font.height; ++row)
                for (int col = 0; col < glyph.width; ++col) {
                    // Coverage is addressed by column in the font as a whole, so the glyph's left
                    // edge is added to the column within the glyph.
                    const int a = font_coverage(font, row, glyph.left + col);
                    const ColourRef under = get_pixel(dc, x + col, y + row);
                    // There is no colour to blend with where the pixel cannot be read, such as
                    // outside the clipping, so it is skipped.
                    if (under == COLOUR_INVALID) continue;
                    // Each channel is blended separately and both products round down: 200
                    // underneath, text 100 and coverage 128 give 99 + 50 = 149.
                    set_pixel(dc, x + col, y + row,
                              rgb(blend(red_of(under), red, a), blend(green_of(under), green, a),
                                  blend(blue_of(under), blue, a)));
                }
        }
        // The advance is applied even when the character has no glyph, so such characters still
        // take up their space.
        x += font_advance(font, ch);
    }
}

void draw_system_text(Pane* pane, int x, int y, uint8_t red, uint8_t green, uint8_t blue, std::string_view text) {
    PaneContext context(pane);
    DcHandle dc = context.dc();
    if (!dc) return;
    // Colour and background mode are context state, so they must be set before the text is drawn.
    set_text_colour(dc, rgb(red, green, blue));
    set_text_transparent(dc, true);
    text_out(dc, x, y, std::string(text));
}
