/*
 * Turns a size choice into the width and height of a run's images. Rectangle choices first pick an
 * index by area, then read that rectangle's sides; the others take their sides straight from the
 * inputs. All but the choice without resizing end in the same clamp, so a resizing result never
 * has a side of 0.
 */
#include "zoom/zoom_sizes.h"

#include <algorithm>

namespace {

uint64_t area(const ZoomRectangle& r) {
    // Rectangles are kept with right > left and bottom > top; the distances are taken either way
    // so that no order of the edges wraps.
    const uint64_t w = r.right > r.left ? r.right - r.left : r.left - r.right;
    const uint64_t h = r.bottom > r.top ? r.bottom - r.top : r.top - r.bottom;
    // Both sides are 64-bit, so the product holds: 70000 x 70000 is 4900000000, too much for 32
    // bits.
    return w * h;
}

template <class Better>
size_t best_rectangle(std::span<const ZoomRectangle> rectangles, Better better) {
    // Starts from index 0 even for an empty table, so a caller must check for that before using
    // the result as an index.
    size_t best = 0;
    for (size_t i = 1; i < rectangles.size(); ++i)
        if (better(area(rectangles[i]), area(rectangles[best]))) best = i;
    return best;
}

ZoomImageSize sized(uint64_t width, uint64_t height) {
    auto side = [](uint64_t v) { return static_cast<uint32_t>(std::clamp<uint64_t>(v, 1, UINT32_MAX)); };
    return {true, side(width), side(height)};
}

ZoomImageSize rectangle_size(std::span<const ZoomRectangle> rectangles, size_t index) {
    if (rectangles.empty()) return sized(1, 1);
    const ZoomRectangle& r = rectangles[index];
    // Edges in the wrong order count as 0, which sized raises to 1, instead of a wrapped
    // difference.
    return sized(r.right > r.left ? r.right - r.left : 0, r.bottom > r.top ? r.bottom - r.top : 0);
}

}   // namespace

size_t zoom_largest_rectangle(std::span<const ZoomRectangle> rectangles) {
    return best_rectangle(rectangles, [](uint64_t a, uint64_t b) { return a > b; });
}

size_t zoom_smallest_rectangle(std::span<const ZoomRectangle> rectangles) {
    return best_rectangle(rectangles, [](uint64_t a, uint64_t b) { return a < b; });
}

ZoomImageSize zoom_image_size(ZoomSizeChoice choice, const ZoomSizeInputs& in) {
    switch (choice) {
    case ZOOM_SIZE_LARGEST: return rectangle_size(in.rectangles, zoom_largest_rectangle(in.rectangles));
    case ZOOM_SIZE_SMALLEST: return rectangle_size(in.rectangles, zoom_smallest_rectangle(in.rectangles));
    case ZOOM_SIZE_APPLET: return sized(in.applet_width, in.applet_height);
    case ZOOM_SIZE_ORIGINAL: return sized(in.picture_width, in.picture_height);
    case ZOOM_SIZE_ARBITRARY:
        return sized(zoom_clamp_arbitrary_side(in.arbitrary_width), zoom_clamp_arbitrary_side(in.arbitrary_height));
    case ZOOM_SIZE_NONE: break;
    }
    return {};
}

uint32_t zoom_clamp_arbitrary_side(int64_t typed) { return static_cast<uint32_t>(std::clamp<int64_t>(typed, 1, 9999)); }
