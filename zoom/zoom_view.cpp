/*
 * Computes the layout of the picture in the client area, then works from it. zoom_view builds the
 * ZoomView that the other two functions take, so a change of client size, picture or fit needs a
 * new one. No state is kept here; the scroll position comes from the caller.
 */
#include "zoom/zoom_view.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The view shows the whole side when it fits, else as much as the client area leaves free; a
// client smaller than the margin shows nothing rather than wrapping.
uint32_t room_of(uint32_t client) { return client > ZOOM_VIEW_MARGIN ? client - ZOOM_VIEW_MARGIN : 0; }

uint32_t view_side(uint32_t shown, uint32_t client) {
    const uint32_t room = room_of(client);
    return shown < room ? shown : room;
}

// The picture's size scaled down into the room, the side that meets it first filled; a side
// never shrinks below 1 pixel while the room has any.
void fit_into(uint32_t room_w, uint32_t room_h, ZoomView* view) {
    // The 64-bit sides keep the products below from wrapping, and cross-multiplying compares
    // proportions without rounding. A 2000x1000 picture in a 720x520 room gives 1040000 against
    // 720000, so the width fills 720 and the height becomes 360.
    const uint64_t w = view->image_width, h = view->image_height;
    if (w <= room_w && h <= room_h) return;
    if (room_w == 0 || room_h == 0) {
        view->shown_width = view->shown_height = 0;
    } else if (w * room_h <= h * room_w) {
        view->shown_height = room_h;
        view->shown_width = uint32_t(std::max<uint64_t>(1, w * room_h / h));
    } else {
        view->shown_width = room_w;
        view->shown_height = uint32_t(std::max<uint64_t>(1, h * room_w / w));
    }
}

}   // namespace

ZoomView zoom_view(uint32_t client_width, uint32_t client_height, uint32_t image_width, uint32_t image_height,
                   bool fit) {
    ZoomView view;
    view.image_width = view.shown_width = image_width;
    view.image_height = view.shown_height = image_height;
    if (fit) fit_into(room_of(client_width), room_of(client_height), &view);
    // Never more than the shown side, so the unsigned subtractions in range_x and range_y cannot
    // wrap.
    view.width = view_side(view.shown_width, client_width);
    view.height = view_side(view.shown_height, client_height);
    view.left = (int64_t{client_width} - view.width) / 2;
    view.top = (int64_t{client_height} - view.height) / 2;
    return view;
}

void zoom_constrain_band(const ZoomView& view, ZoomBand* band) {
    if (view.image_width == 0 || view.image_height == 0) return;
    const int64_t w = view.image_width, h = view.image_height;
    auto hold_in_view = [&] {
        band->right = std::clamp(band->right, view.left, view.right());
        band->bottom = std::clamp(band->bottom, view.top, view.bottom());
    };
    hold_in_view();
    // Height follows width first: for a 400x300 picture a drag 200 wide gives 150. If the view's
    // edge cuts that to 90, the width is worked back to 120. With the start inside the view, this
    // can only shorten the width, so the last step needs no clamp.
    const int64_t d = std::abs(band->right - band->left) * h / w;
    band->bottom = band->bottom < band->top ? band->top - d : band->top + d;
    hold_in_view();
    const int64_t e = std::abs(band->bottom - band->top) * w / h;
    band->right = band->right < band->left ? band->left - e : band->left + e;
}

ZoomOnScreen zoom_on_screen(const ZoomView& view, uint32_t scroll_x, uint32_t scroll_y, uint32_t left, uint32_t top,
                            uint32_t right, uint32_t bottom) {
    ZoomOnScreen at;
    at.left = view.left + view.shown_x(left) - scroll_x;
    at.right = view.left + view.shown_x(right) - scroll_x;
    at.top = view.top + view.shown_y(top) - scroll_y;
    at.bottom = view.top + view.shown_y(bottom) - scroll_y;
    at.shown_left = std::max(at.left, view.left);
    at.shown_right = std::min(at.right, view.right());
    at.shown_top = std::max(at.top, view.top);
    at.shown_bottom = std::min(at.bottom, view.bottom());
    // Equality counts, so a rectangle that only touches the view's edge is still visible.
    at.visible = at.shown_left <= at.shown_right && at.shown_top <= at.shown_bottom;
    return at;
}
