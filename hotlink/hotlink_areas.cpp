#include "hotlink/hotlink_areas.h"

#include "model/byte_order.h"
#include "model/hotlinks.h"

namespace {

bool is_rectangle(const std::array<uint8_t, hotlink_field::element_bytes>& element) {
    return load_be16(element.data()) & 1;
}

// Every frame-range element of the hotlink takes the frame in; a hotlink without one holds all.
bool view_holds_frame(const HotlinkView& view, uint32_t frame) {
    for (const auto& element : view.elements)
        if (!is_rectangle(element) && (load_be32(element.data() + element_field::first_frame) > frame ||
                                       frame > load_be32(element.data() + element_field::last_frame)))
            return false;
    return true;
}

HotlinkRect stored_rect(const std::array<uint8_t, hotlink_field::element_bytes>& element) {
    const int left = load_be16(element.data() + element_field::left);
    const int top = load_be16(element.data() + element_field::top);
    return {left, top, load_be16(element.data() + element_field::right) - left,
            load_be16(element.data() + element_field::bottom) - top};
}

}   // namespace

std::vector<HotlinkArea> hotlink_frame_areas(const Document* doc, uint32_t frame, int width, int height) {
    std::vector<HotlinkArea> areas;
    if (!doc) return areas;
    for (const auto& table : doc->hotlink_tables)
        for (int i = 0; i < table_count(table->image); ++i) {
            const std::unique_ptr<HotlinkView> view = hotlink_get(table.get(), i);
            if (!view || !view_holds_frame(*view, frame)) continue;
            for (const auto& element : view->elements) {
                if (!is_rectangle(element)) continue;
                if (areas.size() == HOTLINK_MAX_AREAS) return areas;
                areas.push_back({hotlink_view_id(*view), hotlink_rect_to_pixels(stored_rect(element), width, height)});
            }
        }
    return areas;
}

std::optional<HotlinkRect> hotlink_drawn_rect(int x0, int y0, int x1, int y1, int width, int height) {
    const HotlinkRect rect = hotlink_rect_from_corners(x0, y0, x1, y1, width, height);
    if (!hotlink_rect_big_enough(rect)) return std::nullopt;
    return rect;
}
