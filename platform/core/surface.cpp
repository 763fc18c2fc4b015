/*
 * Carries out the pixel writes on a window's surface. dc_put tests the clip, passes the colour
 * through surface_map, stores it and grows the damage rectangle; dc_blend mixes with the pixel
 * underneath and then goes through dc_put, so both obey the same clip and palette. The simulated
 * depth is one setting for all surfaces, while the realised palette and its cache of mapped
 * colours belong to each surface.
 */
#include "platform/core/surface.h"

#include <algorithm>
#include <cstddef>

namespace {

int g_display_depth = 32;

// The 20 colours an 8-bit display keeps for itself; what drawing shows before the tool
// realises a palette of its own.
constexpr PaletteEntry STATIC_COLORS[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Picks the entry with the smallest squared RGB distance. For (200, 200, 200) the static grey
// (192, 192, 192) scores 3 * 64 = 192 and wins over (192, 220, 192) with 528. On a tie the earlier
// entry stays, and with no entries the result is black.
uint32_t nearest(const PaletteEntry* entries, size_t count, uint32_t pixel) {
    const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
    long best = -1;
    uint32_t best_pixel = 0;
    for (size_t i = 0; i < count; ++i) {
        const PaletteEntry& e = entries[i];
        const long dr = r - e.red, dg = g - e.green, db = b - e.blue;
        const long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < best) {
            best = d;
            best_pixel = (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue;
        }
    }
    return best_pixel;
}

}   // namespace

bool simulating_8bit() { return g_display_depth == 8; }
int display_bits_per_pixel() { return g_display_depth; }
// Any depth but 8 becomes 32, so 16 reads back as 32.
void set_simulated_display_depth(int bits_per_pixel) { g_display_depth = bits_per_pixel == 8 ? 8 : 32; }

void surface_resize(Surface& surface, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == surface.width && height == surface.height) return;
    // Keep what was drawn at the top left, as a window that grows shows its old content there
    // until it repaints; new area is white.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0x00FFFFFFu);
    // Rows are copied one by one because the two buffers have different row lengths. Going from
    // 4x3 to 6x2 keeps a 4x2 block; what a shrink cuts off is gone and comes back white.
    const int keep_w = std::min(width, surface.width), keep_h = std::min(height, surface.height);
    for (int y = 0; y < keep_h; ++y)
        std::copy_n(surface.pixels.begin() + std::ptrdiff_t(y) * surface.width, keep_w,
                    pixels.begin() + std::ptrdiff_t(y) * width);
    surface.pixels.swap(pixels);
    surface.width = width;
    surface.height = height;
    surface_damage(surface, 0, 0, width, height);
}

uint32_t surface_map(Surface& surface, uint32_t pixel) {
    // Clears the top byte so that equal colours share one cache key.
    pixel &= 0x00FFFFFFu;
    if (!simulating_8bit()) return pixel;
    // The cache is consulted before the palette, so whoever changes surface.realised must also
    // empty surface.mapped, or colours seen earlier keep their old match.
    auto found = surface.mapped.find(pixel);
    if (found != surface.mapped.end()) return found->second;
    const uint32_t mapped = surface.realised.empty() ? nearest(STATIC_COLORS, 20, pixel)
                                                     : nearest(surface.realised.data(), surface.realised.size(), pixel);
    surface.mapped.emplace(pixel, mapped);
    return mapped;
}

// Drops the selected pen, palette, text settings and pen position without freeing what the handles
// refer to. With no surface the clip stays empty and pixel writes do nothing.
void dc_reset(PlatformDc& dc, WindowHandle window, Surface* surface) {
    dc = PlatformDc{};
    dc.window = window;
    dc.surface = surface;
    if (surface) dc.clip = Rect{0, 0, surface->width, surface->height};
}

// Tests the surface bounds besides the clip because the clip may reach outside them: it is set
// separately and does not follow surface_resize. dc_put and dc_blend index the pixels relying on
// this test.
bool dc_inside_clip(const PlatformDc& dc, int x, int y) {
    return dc.surface && x >= dc.clip.left && x < dc.clip.right && y >= dc.clip.top && y < dc.clip.bottom && x >= 0 &&
           y >= 0 && x < dc.surface->width && y < dc.surface->height;
}

void dc_put(PlatformDc& dc, int x, int y, uint32_t pixel) {
    if (!dc_inside_clip(dc, x, y)) return;
    Surface& s = *dc.surface;
    s.pixels[size_t(y) * size_t(s.width) + size_t(x)] = surface_map(s, pixel);
    surface_damage(s, x, y, x + 1, y + 1);
}

// Coverage must not exceed 255, or 255 - coverage wraps as an unsigned factor. Adding 127 rounds
// to nearest: 255 over 0 at coverage 128 gives (32640 + 127) / 255 = 128, and coverage 255 gives
// exactly the new colour.
void dc_blend(PlatformDc& dc, int x, int y, uint32_t pixel, int coverage) {
    if (coverage <= 0 || !dc_inside_clip(dc, x, y)) return;
    const uint32_t under = dc.surface->pixels[size_t(y) * size_t(dc.surface->width) + size_t(x)];
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t a = (under >> shift) & 0xFF, b = (pixel >> shift) & 0xFF;
        out |= ((a * uint32_t(255 - coverage) + b * uint32_t(coverage) + 127) / 255) << shift;
    }
    // On a simulated 8-bit display the mix starts from an already mapped pixel and is mapped again
    // here.
    dc_put(dc, x, y, out);
}
