#pragma once
// The zoom editor's view as plain arithmetic: where the picture shows in the client area, the
// rubber band held to the picture's proportions, and where a zoom rectangle lands on screen.
// Positions are signed 64-bit, so that no picture size or scroll position wraps them.
#include <cstdint>

// The part of the picture the view shows, centred in the client area with 40 pixels kept free
// on every side for the buttons and scroll bars. The picture is shown at 100 %, or fitted: scaled
// down whole into that room. Scroll positions count shown pixels.
struct ZoomView {
    uint32_t image_width = 0, image_height = 0;
    uint32_t shown_width = 0, shown_height = 0;   // the whole picture as shown
    uint32_t width = 0, height = 0;               // what the view shows of it
    int64_t left = 0, top = 0;                    // the view's origin in the client area
    int64_t right() const { return left + width; }
    int64_t bottom() const { return top + height; }
    // How far the picture scrolls each way.
    uint32_t range_x() const { return shown_width - width; }
    uint32_t range_y() const { return shown_height - height; }
    // Whether the picture is shown smaller than it is.
    bool scaled() const { return shown_width != image_width || shown_height != image_height; }
    // A picture pixel's place in the shown picture, and a shown position's picture pixel.
    int64_t shown_x(int64_t picture_x) const { return scale(picture_x, shown_width, image_width); }
    int64_t shown_y(int64_t picture_y) const { return scale(picture_y, shown_height, image_height); }
    int64_t picture_x(int64_t shown) const { return scale(shown, image_width, shown_width); }
    int64_t picture_y(int64_t shown) const { return scale(shown, image_height, shown_height); }
    // Strictly inside the view: where a drag may start.
    bool holds(int64_t x, int64_t y) const { return left < x && x < right() && top < y && y < bottom(); }

private:
    static int64_t scale(int64_t value, uint32_t to, uint32_t from) { return from ? value * to / from : 0; }
};

constexpr uint32_t ZOOM_VIEW_MARGIN = 80;   // both sides together

// `fit`: a picture larger than the room is scaled down whole into it, keeping its proportions;
// otherwise (and for a picture that fits) it shows at 100 %.
ZoomView zoom_view(uint32_t client_width, uint32_t client_height, uint32_t image_width, uint32_t image_height,
                   bool fit = false);

// The rubber band: the drag's start in left/top, the moving point in right/bottom.
struct ZoomBand {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};
// Keeps the moving point inside the view and the band in the picture's proportions (the view
// must show a picture).
void zoom_constrain_band(const ZoomView& view, ZoomBand* band);

// Where a zoom rectangle of the picture (in picture pixels) lies in the client area at the scroll
// position, and the part of it the view shows (edges included; visible false when it shows none
// of it).
struct ZoomOnScreen {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool visible = false;
    int64_t shown_left = 0, shown_top = 0, shown_right = 0, shown_bottom = 0;
};
ZoomOnScreen zoom_on_screen(const ZoomView& view, uint32_t scroll_x, uint32_t scroll_y, uint32_t left, uint32_t top,
                            uint32_t right, uint32_t bottom);
