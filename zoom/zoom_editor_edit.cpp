// What the Zoom Sequence Editor's buttons and scroll bars do: importing the source picture,
// deleting the selected rectangle, scrolling the view, and the rubber band's proportions.
#include <algorithm>

#include "model/file_read.h"
#include "model/status.h"
#include "panels/frame_commands.h"
#include "panels/frame_grid.h"
#include "platform/scroll_bar.h"
#include "platform/window.h"
#include "shell/command_ids.h"
#include "zoom/zoom_editor.h"
#include "zoom/zoom_source.h"

namespace {

// Moves every rectangle after `index` one place down in each of the seven tables.
void close_gap(ZoomEditorState& zoom, uint32_t index) {
    auto shift = [&](auto& table) {
        std::copy(table.begin() + index + 1, table.begin() + zoom.zoom_count, table.begin() + index);
    };
    shift(zoom.zoom_left);
    shift(zoom.zoom_right);
    shift(zoom.zoom_top);
    shift(zoom.zoom_bottom);
    shift(zoom.zoom_frames);
    shift(zoom.zoom_progression);
    shift(zoom.zoom_level);
}

}   // namespace

int import_zoom_image(AppState* app) {
    // Over the editor: with the main window in front the dialog and the editor would hide behind it.
    const std::vector<std::string> chosen = choose_image_files(app, false, PANE_ZOOM);
    if (chosen.empty()) return STATUS_OK;
    ZoomEditorState& zoom = app->zoom;
    set_cursor(app->wait_cursor);
    zoom.zoom_count = 0;
    zoom.selected_zoom = 0;
    zoom.zoom_image = std::make_unique<RasterCacheEntry>();
    zoom.zoom_file_kind = zoom_file_kind(chosen.front().c_str());
    const int status = read_whole_file(chosen.front().c_str(), zoom.zoom_file_bytes);
    if (status == STATUS_OK)
        zoom_decode_picture(zoom.zoom_file_bytes, zoom.zoom_file_kind, &zoom.zoom_image->image);
    else
        zoom.zoom_file_bytes = {};   // nothing of the previous file stays behind
    zoom.zoom_scroll_x = zoom.zoom_scroll_y = 0;
    set_cursor(app->arrow_cursor);
    redraw_zoom_editor(app);
    return status;
}

void delete_zoom(AppState* app) {
    ZoomEditorState& zoom = app->zoom;
    // Note: with no rectangle there is nothing to delete (the count must not wrap below 0).
    if (zoom.zoom_count == 0) return;
    const uint32_t selected = uint32_t(std::max(zoom.selected_zoom, 0));
    if (selected < zoom.zoom_count - 1) close_gap(zoom, selected);
    --zoom.zoom_count;
    if (zoom.selected_zoom > 0) --zoom.selected_zoom;
    redraw_zoom_view(app);
}

void scroll_zoom_view(AppState* app, Pane*, Button* bar, unsigned code, unsigned position) {
    ZoomEditorState& zoom = app->zoom;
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
    ZoomEditorState& zoom = app->zoom;
    ZoomBand band{zoom.band_left, zoom.band_top, zoom.band_right, zoom.band_bottom};
    zoom_constrain_band(current_zoom_view(app), &band);
    zoom.band_left = int32_t(band.left);
    zoom.band_top = int32_t(band.top);
    zoom.band_right = int32_t(band.right);
    zoom.band_bottom = int32_t(band.bottom);
}

std::vector<ZoomRectangle> zoom_rectangles(const AppState* app) {
    const ZoomEditorState& zoom = app->zoom;
    std::vector<ZoomRectangle> rectangles(std::min<uint32_t>(zoom.zoom_count, ZOOM_TABLE_SIZE));
    for (uint32_t i = 0; i < rectangles.size(); ++i)
        rectangles[i] = {zoom.zoom_left[i],   zoom.zoom_right[i],       zoom.zoom_top[i],  zoom.zoom_bottom[i],
                         zoom.zoom_frames[i], zoom.zoom_progression[i], zoom.zoom_level[i]};
    return rectangles;
}
