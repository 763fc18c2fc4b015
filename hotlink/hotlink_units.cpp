/*
 * Maps positions along one axis between pixels and stored units, and builds the rectangle
 * conversions from those two functions, edge by edge. Both divisions truncate, so a round trip can
 * lose a pixel: pixel 100 of 300 becomes 3333, which comes back as 99.
 */
#include "hotlink/hotlink_units.h"

#include <algorithm>
#include <utility>

int hotlink_units_from_pixels(int pixel, int extent) {
    if (extent <= 0) return 0;
    // 64 bits because the product with HOTLINK_UNITS passes the int range once the extent reaches
    // 214749.
    int64_t clamped = std::clamp(pixel, 0, extent);
    return static_cast<int>(clamped * HOTLINK_UNITS / extent);
}

int hotlink_pixels_from_units(int units, int extent) {
    if (extent <= 0) return 0;
    int64_t clamped = std::clamp(units, 0, HOTLINK_UNITS);
    return static_cast<int>(clamped * extent / HOTLINK_UNITS);
}

HotlinkRect hotlink_rect_from_corners(int x0, int y0, int x1, int y1, int width, int height) {
    int left = hotlink_units_from_pixels(x0, width), right = hotlink_units_from_pixels(x1, width);
    int top = hotlink_units_from_pixels(y0, height), bottom = hotlink_units_from_pixels(y1, height);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return {left, top, right - left, bottom - top};
}

PixelRect hotlink_rect_to_pixels(const HotlinkRect& rect, int width, int height) {
    // Edges are computed in 64 bits: a loaded rectangle may hold any 16-bit numbers.
    auto edge = [](int64_t units, int extent) {
        // The clamp comes before the narrowing cast, which could otherwise turn a large sum into
        // another number.
        return hotlink_pixels_from_units(static_cast<int>(std::clamp<int64_t>(units, 0, HOTLINK_UNITS)), extent);
    };
    // The far edge is converted as a sum, not as a converted width: x 3350 and width 3350 over 100
    // pixels end at 67, where 33 + 33 would give 66.
    return {edge(rect.x, width), edge(rect.y, height), edge(int64_t{rect.x} + rect.width, width),
            edge(int64_t{rect.y} + rect.height, height)};
}

bool hotlink_rect_big_enough(const HotlinkRect& rect) {
    return rect.width > HOTLINK_MIN_SIDE && rect.height > HOTLINK_MIN_SIDE;
}

bool hotlink_rect_inside(const HotlinkRect& rect) {
    auto within = [](int64_t value) { return value >= 0 && value <= HOTLINK_UNITS; };
    // The sides need their own test: x 500 with width -200 has both edges in range.
    return within(rect.x) && within(rect.y) && within(int64_t{rect.x} + rect.width) &&
           within(int64_t{rect.y} + rect.height) && rect.width >= 0 && rect.height >= 0;
}
