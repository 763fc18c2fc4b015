// Rasters into panes, outlines and pane clipping.
#include "imaging/display.h"

#include "imaging/display_context.h"
#include "imaging/raster.h"

namespace {

// The Raster as the bottom-up 32-bit bitmap it is laid out as; false when it holds no picture
// of 4 bytes per pixel.
bool raster_view(const Raster* raster, DibHeader* header, DibView* view) {
    // The null test comes first because the later tests dereference the pointer. Other pixel sizes
    // are refused since the header below declares 32 bits.
    if (!raster || !raster_has_picture(*raster) || raster->bytes_per_pixel != 4) return false;
    header->width = int32_t(raster->width);
    header->height = int32_t(raster->height);
    header->header_size = DIB_HEADER_SIZE;
    header->planes = 1;
    header->bits_per_pixel = 32;
    // Rows need no padding at 4 bytes per pixel: a 10 x 4 Raster gives 160 bytes. The view keeps
    // pointers to the header and the Raster's pixels, so both must outlive its use.
    header->image_size = raster->width * raster->height * 4;
    *view = DibView{header, nullptr, 0, raster->pixels.get()};
    return true;
}

}   // namespace

int draw_raster(Pane* pane, const Raster* raster, int left, int top, int right, int bottom) {
    PaneContext context(pane);
    DibHeader header;
    DibView view;
    if (!context.dc() || !raster_view(raster, &header, &view)) return 0;
    const int w = header.width, h = header.height;
    // A 100 x 50 Raster at (10, 20) with right 110 and bottom 70 counts as natural and is copied
    // without scaling.
    const bool natural = (right == -1 && bottom == -1) || (right - left == w && bottom - top == h);
    if (natural)
        dib_to_device(context.dc(), left, top, w, h, view, 0, 0);
    else
        stretch_dib(context.dc(), left, top, right - left, bottom - top, view, 0, 0, w, h);
    return 0;
}

int draw_raster_offset(Pane* pane, const Raster* raster, int left, int top, int right, int bottom, int source_x,
                       int source_y) {
    PaneContext context(pane);
    DibHeader header;
    DibView view;
    if (!context.dc() || !raster_view(raster, &header, &view)) return 0;
    const Rect clip{left, top, right, bottom};
    set_clip_rect(context.dc(), &clip);
    // The extent is what remains past the source offset: a width of 100 with source_x 30 leaves 70
    // columns. The clip cuts off what would pass right or bottom.
    dib_to_device(context.dc(), left, top, header.width - source_x, header.height - source_y, view, source_x, source_y);
    // The dc may belong to the pane and stay in use after this call, so the clip must not linger.
    set_clip_rect(context.dc(), nullptr);
    return 0;
}

void frame_rectangle(Pane* pane, int left, int top, int right, int bottom, uint8_t red, uint8_t green, uint8_t blue) {
    PaneContext context(pane);
    if (context.dc()) frame_rect(context.dc(), Rect{left, top, right, bottom}, rgb(red, green, blue));
}

void invert_outline(DcHandle dc, const Rect& r, PatternOp op) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    pattern_fill(dc, r.left, r.top, width, 1, op);
    // Right and bottom are excluded, so a rectangle with bottom 20 has its last strip on row 19.
    pattern_fill(dc, r.left, r.bottom - 1, width, 1, op);
    pattern_fill(dc, r.left, r.top, 1, height, op);
    pattern_fill(dc, r.right - 1, r.top, 1, height, op);
}

void clip_pane(Pane* pane, int left, int top, int right, int bottom) {
    if (!pane) return;
    if (!pane->dc) {
        pane->dc = get_dc(pane->window);
        if (!pane->dc) return;
        // Tells unclip_pane that the dc was acquired here; one the pane already had is left in
        // place. A second clip_pane finds the dc set and only replaces the rectangle.
        pane->clip_acquired_dc = true;
    }
    // The clip excludes its right and bottom edges, so columns 0 to 9 inclusive become 0 to 10.
    const Rect clip{left, top, right + 1, bottom + 1};
    set_clip_rect(pane->dc, &clip);
}

void unclip_pane(Pane* pane) {
    if (!pane || !pane->dc) return;
    set_clip_rect(pane->dc, nullptr);
    if (pane->clip_acquired_dc) {
        release_dc(pane->window, pane->dc);
        pane->dc = nullptr;
        pane->clip_acquired_dc = false;
    }
}
