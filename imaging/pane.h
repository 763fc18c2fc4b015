#pragma once
// One window of the tool as the drawing operations see it: the window, the device context in use
// and what the first paint measured.
#include <cstdint>

#include "platform/handles.h"

struct BitmapCacheEntry;   // resource bitmaps loaded for the window (display_bitmaps.h)

struct Pane {
    WindowHandle window = nullptr;
    // Set between begin_paint and end_paint, or by a drawing operation that had to acquire a
    // context and gives it back before returning; null otherwise. Drawing operations check it
    // first and acquire a context of their own only when it is null.
    DcHandle dc = nullptr;
    bool clip_acquired_dc = false;   // clip_pane acquired `dc`; unclip_pane gives it back
    uint32_t width = 0;              // client size in pixels
    uint32_t height = 0;
    int32_t left = 0;   // screen position of the outer rectangle
    int32_t top = 0;
    uint8_t bits_per_pixel = 0;                 // display depth, 0 until the first paint measures it
    BitmapCacheEntry* bitmap_cache = nullptr;   // released with release_pane_bitmaps
    // Made from resource bitmap 300 on the first paint of a window on an 8-bit display, and
    // selected and realised before every drawing there; null on deeper displays.
    PaletteHandle palette = nullptr;
};
