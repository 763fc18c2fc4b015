#pragma once
// The backing surface of one window and the records behind the drawing handles. Qt-free: all
// drawing is plain code on these pixels.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/handles.h"

// Pixels are 0x00RRGGBB words, i.e. the bytes blue, green, red, 0 in memory (little-endian),
// rows from the top.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Entries realised into the window; mapping applies while an 8-bit display is simulated.
    std::vector<PaletteEntry> realised;
    std::unordered_map<uint32_t, uint32_t> mapped;   // colour -> nearest realised colour
    // What drawing changed since the window was last asked to present it; empty when nothing, so
    // that a step which drew one cell presents that cell rather than the whole window.
    Rect damage{};
};

inline bool surface_damaged(const Surface& surface) {
    return surface.damage.right > surface.damage.left && surface.damage.bottom > surface.damage.top;
}
// Adds the rectangle (right and bottom excluded) to what the window must present.
inline void surface_damage(Surface& surface, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    Rect& d = surface.damage;
    if (!surface_damaged(surface)) {
        d = Rect{left, top, right, bottom};
        return;
    }
    d.left = left < d.left ? left : d.left;
    d.top = top < d.top ? top : d.top;
    d.right = right > d.right ? right : d.right;
    d.bottom = bottom > d.bottom ? bottom : d.bottom;
}

void surface_resize(Surface& surface, int width, int height);
// The colour a write of `pixel` leaves on the display: itself on a true-colour display, the
// nearest realised palette colour (the 20 static colours when none is realised) on a simulated
// 8-bit one.
uint32_t surface_map(Surface& surface, uint32_t pixel);

struct PlatformPalette {
    std::vector<PaletteEntry> entries;
};

struct PlatformBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;   // 0x00RRGGBB, rows from the top
};

struct PlatformPen {
    int width = 1;
    uint32_t pixel = 0;
    PenJoin join = PEN_JOIN_ROUND;
    PenCap cap = PEN_CAP_ROUND;
    bool geometric = false;   // the context's default pen is cosmetic: it leaves the end point out
};

struct PlatformDc {
    WindowHandle window = nullptr;
    Surface* surface = nullptr;   // none for the screen context
    Rect clip{};
    PenHandle pen = nullptr;   // null: the default pen
    PlatformPen default_pen{};
    ColourRef text_colour = 0;
    bool text_transparent = false;
    StretchMode stretch_mode = STRETCH_AND_SCANS;
    PaletteHandle palette = nullptr;
    int pen_x = 0;
    int pen_y = 0;
};

// A fresh context on the surface (clip = whole surface).
void dc_reset(PlatformDc& dc, WindowHandle window, Surface* surface);
// Writes one pixel through the clip rectangle and the palette mapping.
void dc_put(PlatformDc& dc, int x, int y, uint32_t pixel);
bool dc_inside_clip(const PlatformDc& dc, int x, int y);
// Blends a colour into one pixel by a coverage 0..255 (system text).
void dc_blend(PlatformDc& dc, int x, int y, uint32_t pixel, int coverage);

// ColourRef (0x00BBGGRR) and surface pixels (0x00RRGGBB) differ in byte order.
constexpr uint32_t pixel_from_colour(ColourRef c) {
    return (uint32_t(red_of(c)) << 16) | (uint32_t(green_of(c)) << 8) | blue_of(c);
}
constexpr ColourRef colour_from_pixel(uint32_t p) { return rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)); }

// The simulated display depth (dc.h).
bool simulating_8bit();
