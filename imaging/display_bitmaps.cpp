// Resource bitmaps into panes.
#include "imaging/display_bitmaps.h"

#include "imaging/dib.h"
#include "imaging/display_context.h"
#include "platform/dc.h"
#include "platform/resources.h"

PaletteHandle palette_from_dib(const DibHeader& header, const DibColour* table, size_t table_entries,
                               int* colour_count) {
    const uint32_t count = dib_colour_count(header);
    // The count is reported before the table is checked, so a caller can receive a count and still
    // get no palette.
    if (colour_count) *colour_count = int(count > 256 ? 0 : count);
    // Note: a count the table cannot back is refused rather than read past the bitmap.
    if (count == 0 || count > 256 || !table || count > table_entries) return nullptr;
    PaletteEntry entries[256];
    // Entry i keeps its index, because the bitmap's pixels refer to colours by position.
    for (uint32_t i = 0; i < count; ++i) entries[i] = PaletteEntry{table[i].red, table[i].green, table[i].blue, 0};
    return create_palette(entries, int(count));
}

BitmapHandle load_bitmap_resource(int id, PaletteHandle* palette) {
    // Cleared before anything can fail, so an early return never leaves the caller with a stale
    // handle.
    if (palette) *palette = nullptr;
    Dib dib;
    if (dib_parse(find_resource(ResourceType::bitmap, id), dib) != DIB_OK) return nullptr;
    const auto* table = reinterpret_cast<const DibColour*>(dib.colour_table.data());
    int count = 0;
    PaletteHandle own = palette_from_dib(dib.header, table, dib.colour_count, &count);
    DcHandle screen = get_screen_dc();
    PaletteHandle previous = own ? select_palette(screen, own) : nullptr;
    // The palette is selected and realised before the bitmap is created from the same context, so
    // the conversion can use its colours.
    if (own) realize_palette(screen);
    const DibView view{&dib.header, table, int(dib.colour_count), dib.pixels.data()};
    BitmapHandle bitmap = create_device_bitmap(screen, view);
    // With a palette pointer, ownership passes to the caller and the palette stays selected. That
    // holds even when no bitmap was created, which is why pane_bitmap deletes it on failure.
    if (palette) {
        *palette = own;
    } else if (own) {
        // A palette the caller does not keep must not stay selected once it is gone.
        select_palette(screen, previous);
        delete_palette(own);
    }
    return bitmap;
}

BitmapHandle pane_bitmap(Pane* pane, int id, PaletteHandle* palette) {
    if (!pane) return nullptr;
    // The search compares the id asked for, before any 8-bit offset is added, so a repeated
    // request hits whatever the pane's depth. The handles returned belong to the cache: callers
    // must not delete them, and they last until release_pane_bitmaps.
    for (BitmapCacheEntry* e = pane->bitmap_cache; e; e = e->next)
        if (e->bitmap_id == id) {
            if (palette) *palette = e->bitmap_palette;
            return e->bitmap_handle;
        }
    PaletteHandle own = nullptr;
    const int resource_id = pane->bits_per_pixel == 8 ? id + RESOURCE_8BIT_OFFSET : id;
    BitmapHandle bitmap = load_bitmap_resource(resource_id, &own);
    // On failure the caller gets null rather than the palette deleted just below.
    if (palette) *palette = bitmap ? own : nullptr;
    // A failed load is not cached, so the next request for this id tries the resource again.
    if (!bitmap) {
        delete_palette(own);
        return nullptr;
    }
    pane->bitmap_cache = new BitmapCacheEntry{id, own, bitmap, pane->bitmap_cache};
    return bitmap;
}

void release_pane_bitmaps(Pane* pane) {
    if (!pane) return;
    while (BitmapCacheEntry* e = pane->bitmap_cache) {
        // The entry is unlinked before it is freed, as its next pointer is gone afterwards. The
        // loop leaves the cache empty, so a later pane_bitmap simply loads again.
        pane->bitmap_cache = e->next;
        delete_palette(e->bitmap_palette);
        delete_bitmap(e->bitmap_handle);
        delete e;
    }
}

void tile_bitmap(Pane* pane, int origin_x, int origin_y, int left, int top, int right, int bottom, int id) {
    PaneContext context(pane);
    DcHandle dc = context.dc();
    if (!dc) return;
    const Rect clip{left, top, right + 1, bottom + 1};
    // Tiles on the border overhang the rectangle; the clip trims them.
    set_clip_rect(dc, &clip);
    BitmapHandle bitmap = pane_bitmap(pane, id, nullptr);
    const int w = bitmap_width(bitmap), h = bitmap_height(bitmap);
    // The loops below advance by w and h, so a size of zero would never let them end.
    if (w > 0 && h > 0) {
        // The grid start moves right in whole tiles until its first tile reaches the rectangle:
        // origin 0, left 100 and w 32 give 96, whose tile covers columns 96 to 127.
        int x0 = origin_x == -1 ? left : origin_x;
        while (x0 <= left - w) x0 += w;
        int y0 = origin_y == -1 ? top : origin_y;
        while (y0 <= top - h) y0 += h;
        for (int x = x0; x < right; x += w)
            for (int y = y0; y < bottom; y += h) draw_bitmap(dc, x, y, bitmap);
    }
    set_clip_rect(dc, nullptr);
}

void draw_keyed_bitmap(DcHandle dc, BitmapHandle bitmap, int x, int y, ColourRef key) {
    draw_bitmap_keyed(dc, x, y, bitmap, key);
}

void draw_resource_keyed(Pane* pane, int x, int y, uint8_t red, uint8_t green, uint8_t blue, int id) {
    PaneContext context(pane);
    if (!context.dc()) return;
    // The bitmap is borrowed from the pane's cache and is not freed here.
    draw_keyed_bitmap(context.dc(), pane_bitmap(pane, id, nullptr), x, y, rgb(red, green, blue));
}

void draw_resource_bitmap(Pane* pane, int left, int top, int right, int bottom, int id) {
    PaneContext context(pane);
    DcHandle dc = context.dc();
    if (!dc) return;
    BitmapHandle bitmap = pane_bitmap(pane, id, nullptr);
    if (right == -1 && bottom == -1) {
        draw_bitmap(dc, left, top, bitmap);
        return;
    }
    const StretchMode previous = set_stretch_mode(dc, STRETCH_DELETE_SCANS);
    stretch_bitmap(dc, left, top, right - left, bottom - top, bitmap);
    // The stretch mode is state of the context, which may be the pane's own and outlive this call,
    // so the old mode is put back.
    set_stretch_mode(dc, previous);
}
