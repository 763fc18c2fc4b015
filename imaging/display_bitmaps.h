#pragma once
// Resource bitmaps drawn into panes: the per-window cache, the palette they carry, tiling,
// natural size, stretched and with a transparent key colour.
#include <cstddef>
#include <cstdint>

#include "imaging/pane.h"
#include "platform/bitmap.h"

// One loaded resource bitmap of a pane; entries are added at the head.
struct BitmapCacheEntry {
    int bitmap_id = 0;                        // the id asked for, never the 8-bit variant's
    PaletteHandle bitmap_palette = nullptr;   // from the bitmap's colour table, or none
    BitmapHandle bitmap_handle = nullptr;
    BitmapCacheEntry* next = nullptr;
};

// The colour count is 2^bits for 8 bits per pixel and fewer, else 0; a non-zero colours_used
// replaces it. None for a count of 0 or a table shorter than the count.
PaletteHandle palette_from_dib(const DibHeader& header, const DibColour* table, size_t table_entries,
                               int* colour_count);
// The embedded bitmap resource as a device-dependent bitmap, with its palette selected into the
// screen context and realised; none when there is no such resource.
BitmapHandle load_bitmap_resource(int id, PaletteHandle* palette);
// Cached per pane; on a miss loads id, or id + 100 on an 8-bit pane, and caches it under id.
BitmapHandle pane_bitmap(Pane* pane, int id, PaletteHandle* palette);
void release_pane_bitmaps(Pane* pane);

// Fills the rectangle (right and bottom included) with copies of bitmap id on a grid anchored at
// the origin; -1 anchors at the rectangle's own edge. The clipping is the whole client area after.
void tile_bitmap(Pane* pane, int origin_x, int origin_y, int left, int top, int right, int bottom, int id);
void draw_keyed_bitmap(DcHandle dc, BitmapHandle bitmap, int x, int y, ColourRef key);
void draw_resource_keyed(Pane* pane, int x, int y, uint8_t red, uint8_t green, uint8_t blue, int id);
// Natural size at (left, top) when right and bottom are both -1; otherwise stretched to the
// rectangle, dropping eliminated lines.
void draw_resource_bitmap(Pane* pane, int left, int top, int right, int bottom, int id);
