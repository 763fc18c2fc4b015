// Clipping, single pixels, solid fills and frames, destination operations and palettes.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/surface.h"

namespace {

// Flags aside, equal entries in the same order.
bool same_colours(const std::vector<PaletteEntry>& a, const std::vector<PaletteEntry>& b) {
    // The four-iterator form also compares lengths, so a palette that is merely the start of the
    // other counts as different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PaletteEntry& x, const PaletteEntry& y) {
        return x.red == y.red && x.green == y.green && x.blue == y.blue;
    });
}

}   // namespace

void set_clip_rect(DcHandle dc, const Rect* rect) {
    if (!dc || !dc->surface) return;
    const Rect whole{0, 0, dc->surface->width, dc->surface->height};
    if (!rect) {
        dc->clip = whole;
        return;
    }
    // Keeps the clip within the surface, which the direct pixel access in pattern_fill relies on.
    // On a 100 x 80 surface, (-5, 10, 120, 60) becomes (0, 10, 100, 60); a rectangle wholly
    // outside gives crossed edges, over which the fill loops run zero times.
    dc->clip = Rect{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, whole.right),
                    std::min(rect->bottom, whole.bottom)};
}

Rect clip_rect(DcHandle dc) { return dc ? dc->clip : Rect{}; }

ColourRef get_pixel(DcHandle dc, int x, int y) {
    // A pixel outside the clip reads as invalid even when it lies on the surface.
    if (!dc || !dc_inside_clip(*dc, x, y)) return COLOUR_INVALID;
    return colour_from_pixel(dc->surface->pixels[size_t(y) * size_t(dc->surface->width) + size_t(x)]);
}

void set_pixel(DcHandle dc, int x, int y, ColourRef colour) {
    if (dc) dc_put(*dc, x, y, pixel_from_colour(colour));
}

void fill_rect(DcHandle dc, const Rect& rect, ColourRef colour) {
    if (!dc || !dc->surface) return;
    const uint32_t pixel = pixel_from_colour(colour);
    // Right and bottom are exclusive. Cutting the loops to the clip first means a huge rectangle
    // costs no more than its visible part.
    for (int y = std::max(rect.top, dc->clip.top); y < std::min(rect.bottom, dc->clip.bottom); ++y)
        for (int x = std::max(rect.left, dc->clip.left); x < std::min(rect.right, dc->clip.right); ++x)
            dc_put(*dc, x, y, pixel);
}

void frame_rect(DcHandle dc, const Rect& r, ColourRef colour) {
    // Without this test an empty rectangle would still get its one-pixel edges painted.
    if (r.right <= r.left || r.bottom <= r.top) return;
    // All four edges lie inside the rectangle. The corners are painted twice, which does no harm
    // with a solid colour.
    fill_rect(dc, Rect{r.left, r.top, r.right, r.top + 1}, colour);
    fill_rect(dc, Rect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    fill_rect(dc, Rect{r.left, r.top, r.left + 1, r.bottom}, colour);
    fill_rect(dc, Rect{r.right - 1, r.top, r.right, r.bottom}, colour);
}

// Writes to the surface directly, so palette mapping and damage reporting are done here for each
// pixel. Any operation other than inversion and blackness fills with white.
void pattern_fill(DcHandle dc, int x, int y, int width, int height, PatternOp op) {
    if (!dc || !dc->surface || width <= 0 || height <= 0) return;
    Surface& s = *dc->surface;
    for (int py = std::max(y, dc->clip.top); py < std::min(y + height, dc->clip.bottom); ++py) {
        for (int px = std::max(x, dc->clip.left); px < std::min(x + width, dc->clip.right); ++px) {
            if (!dc_inside_clip(*dc, px, py)) continue;
            uint32_t& p = s.pixels[size_t(py) * size_t(s.width) + size_t(px)];
            // Note: inversion is not mapped to the palette, so that inverting twice restores
            // exactly what was there; the rubber bands that use it are drawn and undone at once.
            if (op == PATTERN_DST_INVERT)
                p = ~p & 0x00FFFFFFu;
            else
                p = surface_map(s, op == PATTERN_BLACKNESS ? 0u : 0x00FFFFFFu);
            surface_damage(s, px, py, px + 1, py + 1);
        }
    }
}

// Like the other setters here, returns the previous value so that the caller can put it back
// afterwards; without a device context it returns a fixed default.
StretchMode set_stretch_mode(DcHandle dc, StretchMode mode) {
    return dc ? std::exchange(dc->stretch_mode, mode) : STRETCH_AND_SCANS;
}

ColourRef set_text_colour(DcHandle dc, ColourRef colour) { return dc ? std::exchange(dc->text_colour, colour) : 0; }

bool set_text_transparent(DcHandle dc, bool transparent) {
    return dc ? std::exchange(dc->text_transparent, transparent) : false;
}

PaletteHandle create_palette(const PaletteEntry* entries, int count) {
    if (!entries || count < 1 || count > 256) return nullptr;
    auto* palette = new PlatformPalette;
    // The entries are copied, so the caller's array may go afterwards. The palette itself belongs
    // to the caller until delete_palette.
    palette->entries.assign(entries, entries + count);
    return palette;
}

void delete_palette(PaletteHandle palette) { delete palette; }

int palette_size(PaletteHandle palette) { return palette ? int(palette->entries.size()) : 0; }

bool palette_entry(PaletteHandle palette, int index, PaletteEntry* entry) {
    if (!palette || index < 0 || index >= int(palette->entries.size()) || !entry) return false;
    *entry = palette->entries[size_t(index)];
    return true;
}

// Stores the bare pointer: a palette must outlive its selection, because realize_palette reads
// through it.
PaletteHandle select_palette(DcHandle dc, PaletteHandle palette) {
    return dc ? std::exchange(dc->palette, palette) : nullptr;
}

// Returns the number of entries even when the colours were already in place, and 0 when no palette
// is selected or no 8-bit display is simulated.
int realize_palette(DcHandle dc) {
    if (!dc || !dc->palette || !simulating_8bit()) return 0;
    const std::vector<PaletteEntry>& entries = dc->palette->entries;
    // Realising the colours already in place keeps the mappings worked out so far.
    if (dc->surface && !same_colours(dc->surface->realised, entries)) {
        // The surface takes its own copy, so it does not depend on the palette living on. The
        // cached mappings were worked out against the old colours and have to go with them.
        dc->surface->realised = entries;
        dc->surface->mapped.clear();
    }
    return int(entries.size());
}
