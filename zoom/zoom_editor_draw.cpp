// The Zoom Sequence Editor's picture: the background and buttons, the source picture in its
// scrollable view, and the zoom rectangles with their numbers and hot areas.
#include <algorithm>
#include <string>

#include "imaging/display.h"
#include "imaging/display_bitmaps.h"
#include "imaging/display_context.h"
#include "imaging/display_text.h"
#include "imaging/raster_scale.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "zoom/zoom_editor.h"
#include "zoom/zoom_status.h"

namespace {

constexpr int BACKGROUND_BITMAP = 204;
// Rectangles taller than this carry their number in the system font, smaller ones in the tool's
// own small font.
constexpr int64_t SYSTEM_FONT_MIN_HEIGHT = 15;
// Screen positions far outside the view are drawn this far outside it: clipped away all the same,
// and always within int.
constexpr int64_t OFF_VIEW = 64;

int held_near(int64_t value, int64_t low, int64_t high) {
    return int(std::clamp(value, low - OFF_VIEW, high + OFF_VIEW));
}

void set_or_remove_bar(AppState* app, uint32_t bar_id, bool needed, int x, int y, uint32_t length, uint32_t position,
                       uint32_t range, bool vertical) {
    if (needed)
        set_scroll_bar(app, PANE_ZOOM, bar_id, x, y, int(length), int(position), 0, int(range), vertical);
    else
        remove_buttons(app, CommandRange{PANE_ZOOM, bar_id, bar_id});
}

// What the view shows when the imported file gave no picture.
void draw_no_picture(Pane* pane) {
    PaneContext context(pane);
    if (!context.dc()) return;
    const std::string text = zoom_status_message(ZOOM_NO_PICTURE);
    const int x = (int(pane->width) - text_width(context.dc(), text)) / 2;
    const int y = (int(pane->height) - text_height(context.dc())) / 2;
    draw_system_text(pane, std::max(x, 0), y, 0, 0, 0, text);
}

// The picture as the view shows it: itself at 100 %, else its copy scaled to the fitted size,
// made again only when that size changed.
const Raster* shown_picture(ZoomEditorState& zoom, const Raster* picture, const ZoomView& view) {
    if (!view.scaled()) return picture;
    Raster& scaled = zoom.zoom_image->scaled;
    if (scaled.width != view.shown_width || scaled.height != view.shown_height) {
        raster_release(&scaled);
        if (raster_shrink(picture, &scaled, view.shown_width, view.shown_height) != 0) raster_release(&scaled);
    }
    return raster_has_picture(scaled) ? &scaled : nullptr;
}

// "100 %" while a large picture is fitted, "Fit" while it shows at its own size; none for a
// picture that fits the view anyway.
void place_scale_button(AppState* app, const Pane* pane) {
    const ZoomEditorState& zoom = zoom_state(app);
    const ZoomView actual = zoom_view(pane->width, pane->height, zoom.zoom_image_width, zoom.zoom_image_height);
    const int q = int(pane->height);
    if (zoom_source_picture(app) && (actual.width < actual.image_width || actual.height < actual.image_height))
        add_button(app, PANE_ZOOM, CMD_ZOOM_SCALE, 4, q - 24, 64, q - 4, zoom.zoom_fit ? "100 %" : "Fit");
    else
        remove_buttons(app, CommandRange{PANE_ZOOM, CMD_ZOOM_SCALE, CMD_ZOOM_SCALE});
}

}   // namespace

ZoomView current_zoom_view(const AppState* app) {
    const Pane* pane = app->panes[PANE_ZOOM].get();
    const Raster* picture = zoom_source_picture(app);
    return zoom_view(pane ? pane->width : 0, pane ? pane->height : 0, picture ? picture->width : 0,
                     picture ? picture->height : 0, zoom_state(app).zoom_fit);
}

const Raster* zoom_source_picture(const AppState* app) {
    const RasterCacheEntry* entry = zoom_state(app).zoom_image.get();
    return entry && raster_has_picture(entry->image) ? &entry->image : nullptr;
}

void redraw_zoom_editor(AppState* app) {
    Pane* pane = pane_of(app, PANE_ZOOM);
    if (!pane || !pane->window) return;
    PaneContext context(pane);
    pane->bits_per_pixel = uint8_t(display_bits_per_pixel());
    set_cursor(app->wait_cursor);
    const int p = int(pane->width), q = int(pane->height);
    tile_bitmap(pane, 0, 0, 0, 0, p, q, BACKGROUND_BITMAP);
    redraw_zoom_view(app);
    const int third = int(pane->width / 3), two_thirds = int(2 * pane->width / 3);
    add_button(app, PANE_ZOOM, CMD_IMPORT_ZOOM_IMAGE, third - 60, 14, third + 60, 34, "Import Image File");
    add_button(app, PANE_ZOOM, CMD_DELETE_ZOOM, two_thirds - 60, 14, two_thirds + 60, 34, "Delete Zoom");
    add_button(app, PANE_ZOOM, CMD_ZOOM_OK, p - 114, q - 24, p - 64, q - 4, "OK");
    add_button(app, PANE_ZOOM, CMD_ZOOM_CANCEL, p - 54, q - 24, p - 4, q - 4, "Cancel");
    place_scale_button(app, pane);
    set_cursor(app->arrow_cursor);
}

void redraw_zoom_view(AppState* app) {
    Pane* pane = pane_of(app, PANE_ZOOM);
    if (!pane) return;
    ZoomEditorState& zoom = zoom_state(app);
    const ZoomView view = current_zoom_view(app);
    zoom.zoom_image_width = view.image_width;
    zoom.zoom_image_height = view.image_height;
    zoom.zoom_view_width = view.width;
    zoom.zoom_view_height = view.height;
    if (!zoom.zoom_image) return;
    const Raster* picture = zoom_source_picture(app);
    if (!picture) {
        remove_buttons(app, CommandRange{PANE_ZOOM, SCROLL_ZOOM_HORIZONTAL, SCROLL_ZOOM_VERTICAL});
        remove_buttons(app, ZOOM_AREA_IDS);
        draw_no_picture(pane);
        return;
    }
    PaneContext context(pane);
    // Note: the position is held to the range before the bars get it, so that a resize which
    // shrank the range shows the thumb where the picture is.
    zoom.zoom_scroll_x = std::min(zoom.zoom_scroll_x, view.range_x());
    zoom.zoom_scroll_y = std::min(zoom.zoom_scroll_y, view.range_y());
    set_or_remove_bar(app, SCROLL_ZOOM_HORIZONTAL, view.shown_width > view.width, int(view.left), int(view.bottom()),
                      view.width, zoom.zoom_scroll_x, view.range_x(), false);
    set_or_remove_bar(app, SCROLL_ZOOM_VERTICAL, view.shown_height > view.height, int(view.right()), int(view.top),
                      view.height, zoom.zoom_scroll_y, view.range_y(), true);
    if (const Raster* shown = shown_picture(zoom, picture, view))
        draw_raster_offset(pane, shown, int(view.left), int(view.top), int(view.right()), int(view.bottom()),
                           int(zoom.zoom_scroll_x), int(zoom.zoom_scroll_y));
    draw_zoom_rectangles(app);
}

void draw_zoom_rectangles(AppState* app) {
    remove_buttons(app, ZOOM_AREA_IDS);
    Pane* pane = pane_of(app, PANE_ZOOM);
    if (!pane) return;
    const ZoomEditorState& zoom = zoom_state(app);
    const ZoomView view = current_zoom_view(app);
    clip_pane(pane, int(view.left), int(view.top), int(view.right()), int(view.bottom()));
    for (uint32_t i = 0; i < zoom.rectangles.size(); ++i) {
        const ZoomRectangle& r = zoom.rectangles[i];
        const ZoomOnScreen at =
            zoom_on_screen(view, zoom.zoom_scroll_x, zoom.zoom_scroll_y, r.left, r.top, r.right, r.bottom);
        if (!at.visible) continue;
        add_hot_area(app, PANE_ZOOM, CMD_FIRST_ZOOM_AREA + i, int(at.shown_left), int(at.shown_top),
                     int(at.shown_right), int(at.shown_bottom));
        const int x1 = held_near(at.left, view.left, view.right()), x2 = held_near(at.right, view.left, view.right());
        const int y1 = held_near(at.top, view.top, view.bottom()), y2 = held_near(at.bottom, view.top, view.bottom());
        const std::string number = std::to_string(i + 1);
        if (at.bottom - at.top > SYSTEM_FONT_MIN_HEIGHT)
            draw_system_text(pane, x1 + 2, y1 + 2, 255, 0, 0, number);
        else
            draw_bitmap_text(pane, x1 + 2, y1 + 1, 255, 0, 0, number);
        frame_rectangle(pane, x1, y1, x2, y2, 255, 0, 0);
        if (int32_t(i) == zoom.selected_zoom) frame_rectangle(pane, x1 - 1, y1 - 1, x2 + 1, y2 + 1, 255, 0, 0);
    }
    unclip_pane(pane);
}

void draw_zoom_step_outline(AppState* app, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    Pane* pane = pane_of(app, PANE_ZOOM);
    if (!pane) return;
    const ZoomView view = current_zoom_view(app);
    const ZoomOnScreen at =
        zoom_on_screen(view, zoom_state(app).zoom_scroll_x, zoom_state(app).zoom_scroll_y, left, top, right, bottom);
    if (!at.visible) return;
    // Clipped per step rather than for the whole run: paints between the steps take the context.
    clip_pane(pane, int(view.left), int(view.top), int(view.right()), int(view.bottom()));
    frame_rectangle(pane, held_near(at.left, view.left, view.right()), held_near(at.top, view.top, view.bottom()),
                    held_near(at.right, view.left, view.right()), held_near(at.bottom, view.top, view.bottom()), 0, 255,
                    0);
    unclip_pane(pane);
}
