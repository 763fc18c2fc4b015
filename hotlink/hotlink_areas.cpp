/*
 * Maps hotlink rectangles between their stored form and editor pixels. hotlink_picture_rect
 * decides where the picture lies, and the other two public functions take such a rectangle: one
 * adds its origin to show stored areas, the other subtracts it to turn a drag into a hotlink. Both
 * need the same rectangle, or a drawn hotlink would show up somewhere else.
 */
#include "hotlink/hotlink_areas.h"

#include <algorithm>

#include "model/byte_order.h"
#include "model/hotlinks.h"

namespace {

// The lowest bit of the element's first big-endian 16-bit word tells the kinds apart: set for a
// rectangle, clear for a frame range.
bool is_rectangle(const std::array<uint8_t, hotlink_field::element_bytes>& element) {
    return load_be16(element.data()) & 1;
}

// Every frame-range element of the hotlink takes the frame in; a hotlink without one holds all.
bool view_holds_frame(const HotlinkView& view, uint32_t frame) {
    // Both ends are inclusive and ranges intersect: with 5 to 10 and 8 to 20, only frames 8 to 10
    // pass.
    for (const auto& element : view.elements)
        if (!is_rectangle(element) && (load_be32(element.data() + element_field::first_frame) > frame ||
                                       frame > load_be32(element.data() + element_field::last_frame)))
            return false;
    return true;
}

// Elements store four edges, while HotlinkRect takes left, top, width and height.
HotlinkRect stored_rect(const std::array<uint8_t, hotlink_field::element_bytes>& element) {
    const int left = load_be16(element.data() + element_field::left);
    const int top = load_be16(element.data() + element_field::top);
    return {left, top, load_be16(element.data() + element_field::right) - left,
            load_be16(element.data() + element_field::bottom) - top};
}

}   // namespace

PixelRect hotlink_picture_rect(uint32_t picture_width, uint32_t picture_height, int width, int height) {
    if (picture_width == 0 || picture_height == 0 || width <= 0 || height <= 0) return {0, 0, width, height};
    // Whichever side limits the fit takes the whole area; the other follows the proportions.
    int64_t fitted_width = width, fitted_height = height;
    // Cross-multiplying in 64 bits compares the two scales without rounding. A 200 by 100 picture
    // in a 300 by 300 area gives 30000 against 60000, so the width stays 300, the height becomes
    // 150 and top is 75. The minimum of 1 keeps a very thin picture from vanishing.
    if (int64_t{width} * picture_height > int64_t{height} * picture_width)
        fitted_width = std::max<int64_t>(int64_t{height} * picture_width / picture_height, 1);
    else
        fitted_height = std::max<int64_t>(int64_t{width} * picture_height / picture_width, 1);
    const int left = int((width - fitted_width) / 2), top = int((height - fitted_height) / 2);
    return {left, top, left + int(fitted_width), top + int(fitted_height)};
}

std::vector<HotlinkArea> hotlink_frame_areas(const Document* doc, uint32_t frame, const PixelRect& picture) {
    std::vector<HotlinkArea> areas;
    if (!doc) return areas;
    const int width = picture.right - picture.left, height = picture.bottom - picture.top;
    for (const auto& table : doc->hotlink_tables)
        for (int i = 0; i < table_count(table->image); ++i) {
            const std::unique_ptr<HotlinkView> view = hotlink_get(table.get(), i);
            if (!view || !view_holds_frame(*view, frame)) continue;
            for (const auto& element : view->elements) {
                if (!is_rectangle(element)) continue;
                // Tested before adding, so the list stops at exactly the limit; a hotlink with
                // several rectangles uses one entry for each, all with the same id.
                if (areas.size() == HOTLINK_MAX_AREAS) return areas;
                // The conversion knows only the picture's size, so its origin is added afterwards.
                const PixelRect at = hotlink_rect_to_pixels(stored_rect(element), width, height);
                areas.push_back(
                    {hotlink_view_id(*view),
                     {picture.left + at.left, picture.top + at.top, picture.left + at.right, picture.top + at.bottom}});
            }
        }
    return areas;
}

std::optional<HotlinkRect> hotlink_drawn_rect(int x0, int y0, int x1, int y1, const PixelRect& picture) {
    const HotlinkRect rect =
        hotlink_rect_from_corners(x0 - picture.left, y0 - picture.top, x1 - picture.left, y1 - picture.top,
                                  picture.right - picture.left, picture.bottom - picture.top);
    if (!hotlink_rect_big_enough(rect)) return std::nullopt;
    return rect;
}
