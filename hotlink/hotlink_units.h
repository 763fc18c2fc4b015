#pragma once
// Hotlink rectangles are stored in ten-thousandths of the picture (x of its width, y of its
// height), so one hotlink covers the same part of the picture at any drawn size.
#include <cstdint>

constexpr int HOTLINK_UNITS = 10000;   // the whole width or height
constexpr int HOTLINK_MIN_SIDE = 3;    // a side this short or shorter makes no hotlink

// A stored rectangle, in ten-thousandths.
struct HotlinkRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const HotlinkRect&) const = default;
};

// A rectangle in pixels, edges inclusive of left/top and exclusive of right/bottom.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// A position along `extent` pixels in ten-thousandths; the position is clamped to 0..extent
// first, and an empty extent gives 0.
int hotlink_units_from_pixels(int pixel, int extent);
// Ten-thousandths back to a pixel along `extent`; the value is clamped to 0..10000 first, so
// a loaded rectangle never reaches past the picture.
int hotlink_pixels_from_units(int units, int extent);

// The rectangle between two corners in pixels of a `width` × `height` picture, in either
// order and clamped to the picture.
HotlinkRect hotlink_rect_from_corners(int x0, int y0, int x1, int y1, int width, int height);
// Where a stored rectangle lies in a `width` × `height` picture, clamped to it.
PixelRect hotlink_rect_to_pixels(const HotlinkRect& rect, int width, int height);

// Both sides above HOTLINK_MIN_SIDE.
bool hotlink_rect_big_enough(const HotlinkRect& rect);
// Every edge inside 0..10000.
bool hotlink_rect_inside(const HotlinkRect& rect);
