// What the Zoom Sequence Editor's buttons, areas and scroll bars do: importing the source picture,
// selecting, editing and deleting rectangles, the scale, scrolling the view, and the rubber
// band's proportions.
#include <algorithm>

#include "model/file_read.h"
#include "model/status.h"
#include "panels/frame_commands.h"
#include "panels/frame_grid.h"
#include "platform/scroll_bar.h"
#include "platform/window.h"
#include "shell/command_ids.h"
#include "zoom/zoom_dialogs.h"
#include "zoom/zoom_editor.h"
#include "zoom/zoom_source.h"

int import_zoom_image(AppState* app) {
    // Over the editor: with the main window in front the dialog and the editor would hide behind it.
    const std::vector<std::string> chosen = choose_image_files(app, false, PANE_ZOOM);
    if (chosen.empty()) return STATUS_OK;
    ZoomEditorState& zoom = zoom_state(app);
    set_cursor(app->wait_cursor);
    zoom.rectangles.clear();
    zoom.selected_zoom = 0;
    zoom.zoom_fit = true;
    zoom.zoom_image = std::make_unique<RasterCacheEntry>();
    const int status = read_whole_file(chosen.front().c_str(), zoom.zoom_file_bytes);
    if (status == STATUS_OK)
        zoom_decode_picture(zoom.zoom_file_bytes, &zoom.zoom_image->image);
    else
        zoom.zoom_file_bytes = {};   // nothing of the previous file stays behind
    zoom.zoom_scroll_x = zoom.zoom_scroll_y = 0;
    set_cursor(app->arrow_cursor);
    redraw_zoom_editor(app);
    return status;
}

void delete_zoom(AppState* app) {
    ZoomEditorState& zoom = zoom_state(app);
    // Note: with no rectangle there is nothing to delete.
    if (zoom.rectangles.empty()) return;
    const size_t selected = std::min<size_t>(size_t(std::max(zoom.selected_zoom, 0)), zoom.rectangles.size() - 1);
    zoom.rectangles.erase(zoom.rectangles.begin() + std::ptrdiff_t(selected));
    if (zoom.selected_zoom > 0) --zoom.selected_zoom;
    redraw_zoom_view(app);
}

void scroll_zoom_view(AppState* app, Pane*, Button* bar, unsigned code, unsigned position) {
    ZoomEditorState& zoom = zoom_state(app);
    const ZoomView view = current_zoom_view(app);
    const bool across = bar->command_id == SCROLL_ZOOM_HORIZONTAL;
    uint32_t& p = across ? zoom.zoom_scroll_x : zoom.zoom_scroll_y;
    // Every code, a dragged thumb too, ends within 0..range: a position past the picture would
    // show memory after it.
    const uint32_t moved = scrolled_position(p, across ? view.range_x() : view.range_y(), code, position);
    if (moved == p) return;
    p = moved;
    set_scroll_position(bar->scroll_window, int(moved), true);
    redraw_zoom_view(app);
}

void constrain_band(AppState* app) {
    ZoomEditorState& zoom = zoom_state(app);
    ZoomBand band{zoom.band_left, zoom.band_top, zoom.band_right, zoom.band_bottom};
    zoom_constrain_band(current_zoom_view(app), &band);
    zoom.band_left = int32_t(band.left);
    zoom.band_top = int32_t(band.top);
    zoom.band_right = int32_t(band.right);
    zoom.band_bottom = int32_t(band.bottom);
}

void switch_zoom_scale(AppState* app) {
    ZoomEditorState& zoom = zoom_state(app);
    zoom.zoom_fit = !zoom.zoom_fit;
    // Scroll positions count shown pixels: those of the other scale would point elsewhere.
    zoom.zoom_scroll_x = zoom.zoom_scroll_y = 0;
    redraw_zoom_editor(app);
}

void zoom_area_released(AppState* app, uint32_t id, uint32_t) {
    ZoomEditorState& zoom = zoom_state(app);
    if (!command_in_range(id, CMD_FIRST_ZOOM_AREA, uint32_t(zoom.rectangles.size()))) return;
    zoom.selected_zoom = int32_t(id - CMD_FIRST_ZOOM_AREA);
    redraw_zoom_view(app);
}

void zoom_area_double_clicked(AppState* app, uint32_t id, uint32_t) {
    ZoomEditorState& zoom = zoom_state(app);
    if (!command_in_range(id, CMD_FIRST_ZOOM_AREA, uint32_t(zoom.rectangles.size()))) return;
    const size_t index = id - CMD_FIRST_ZOOM_AREA;
    zoom.selected_zoom = int32_t(index);
    const ZoomRectangle asked = zoom.rectangles[index];
    const ZoomFramesAnswer answer = ask_zoom_frames(app, asked.frames, asked.progression, asked.level);
    // The table may have changed while the question was open (the editor closed, say).
    if (!answer.confirmed || index >= zoom.rectangles.size()) return;
    ZoomRectangle& rectangle = zoom.rectangles[index];
    rectangle.frames = answer.frames;
    rectangle.progression = answer.progression;
    rectangle.level = answer.level;
    redraw_zoom_view(app);
}

void stop_zoom_generation(AppState* app) {
    ZoomEditorState& zoom = zoom_state(app);
    if (zoom.zoom_generating) zoom.zoom_stop_requested = true;
}
