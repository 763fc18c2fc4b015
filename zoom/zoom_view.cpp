#include "zoom/zoom_view.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The view shows the whole side when it fits, else as much as the client area leaves free; a
// client smaller than the margin shows nothing rather than wrapping.
uint32_t view_side(uint32_t image, uint32_t client) {
    const uint32_t room = client > ZOOM_VIEW_MARGIN ? client - ZOOM_VIEW_MARGIN : 0;
    return image < room ? image : room;
}

}   // namespace

ZoomView zoom_view(uint32_t client_width, uint32_t client_height, uint32_t image_width, uint32_t image_height) {
    ZoomView view;
    view.image_width = image_width;
    view.image_height = image_height;
    view.width = view_side(image_width, client_width);
    view.height = view_side(image_height, client_height);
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
    const int64_t d = std::abs(band->right - band->left) * h / w;
    band->bottom = band->bottom < band->top ? band->top - d : band->top + d;
    hold_in_view();
    const int64_t e = std::abs(band->bottom - band->top) * w / h;
    band->right = band->right < band->left ? band->left - e : band->left + e;
}

ZoomOnScreen zoom_on_screen(const ZoomView& view, uint32_t scroll_x, uint32_t scroll_y, uint32_t left, uint32_t top,
                            uint32_t right, uint32_t bottom) {
    ZoomOnScreen at;
    at.left = view.left + int64_t{left} - scroll_x;
    at.right = view.left + int64_t{right} - scroll_x;
    at.top = view.top + int64_t{top} - scroll_y;
    at.bottom = view.top + int64_t{bottom} - scroll_y;
    at.shown_left = std::max(at.left, view.left);
    at.shown_right = std::min(at.right, view.right());
    at.shown_top = std::max(at.top, view.top);
    at.shown_bottom = std::min(at.bottom, view.bottom());
    at.visible = at.shown_left <= at.shown_right && at.shown_top <= at.shown_bottom;
    return at;
}
