// Dragging a frame to another cell, and scrolling the grid while the pointer is held beyond an
// edge of the drawn images.
#include <algorithm>

#include "model/hotlinks.h"
#include "model/media.h"
#include "panels/frame_grid.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"

namespace {

constexpr uint32_t EDGE_SCROLL_PACE_MS = 350;

// The drawn images' outer edges, and the frame under the pointer (other than the selected one).
struct DrawnGrid {
    int left = 65535, top = 65535, right = 0, bottom = 0;
    bool found = false;
    uint32_t target = 0;
};

DrawnGrid survey(const AppState* app, int x, int y) {
    DrawnGrid grid;
    for (const RasterCacheEntry& entry : app->raster_cache) {
        if (entry.drawn_left <= 0) continue;
        const int right = entry.drawn_left + int(entry.scaled.width);
        const int bottom = entry.drawn_top + int(entry.scaled.height);
        grid.left = std::min(grid.left, entry.drawn_left);
        grid.top = std::min(grid.top, entry.drawn_top);
        grid.right = std::max(grid.right, right);
        grid.bottom = std::max(grid.bottom, bottom);
        if (entry.media_id == MEDIA_ANIMATION && entry.index != app->grid.selected_frame && entry.drawn_left <= x &&
            x <= right && entry.drawn_top <= y && y <= bottom) {
            grid.found = true;
            grid.target = entry.index;
            break;
        }
    }
    return grid;
}

}   // namespace

bool move_selected_frame(AppState* app, uint32_t to) {
    const uint32_t from = app->grid.selected_frame;
    Document* doc = app->document.get();
    if (to == from || frame_move(doc, MEDIA_ANIMATION, int(from), int(to)) != STATUS_OK) return false;
    hotlinks_follow_frame_move(doc, MEDIA_ANIMATION, from, to);
    raster_cache_move(&app->raster_cache, MEDIA_ANIMATION, from, to);
    app->grid.selected_frame = to;
    return true;
}

namespace {

// One step of edge scrolling: the view moves by one cell and carries the selected frame along.
void scroll_step(AppState* app, uint32_t* position, int step, int64_t frame_step, uint32_t bar) {
    *position = uint32_t(int64_t{*position} + step);
    const int64_t to = int64_t{app->grid.selected_frame} + frame_step;
    if (to >= 0 && to < frame_total(app->document.get(), MEDIA_ANIMATION)) move_selected_frame(app, uint32_t(to));
    set_grid_thumb(app, bar, *position);
}

}   // namespace

void track_frame_drag(AppState* app, int x, int y) {
    FrameGridState& state = app->grid;
    const DrawnGrid drawn = survey(app, x, y);
    bool changed = drawn.found && move_selected_frame(app, drawn.target);
    bool scrolled = false;
    // Note: each edge is tested on its own: the 350 ms pace is taken only when the pointer is
    // beyond that edge, so a pointer past the right edge scrolls right even though it is not left
    // of the left edge.
    const uint32_t now = clock_milliseconds();
    auto paced = [&] {
        if (now - state.last_edge_scroll_time <= EDGE_SCROLL_PACE_MS) return false;
        state.last_edge_scroll_time = now;
        return true;
    };
    const int64_t columns = state.column_count;
    if (x < drawn.left && paced() && state.first_visible_column > 0) {
        scroll_step(app, &state.first_visible_column, -1, -1, SCROLL_GRID_COLUMNS);
        scrolled = true;
    } else if (y < drawn.top && paced() && state.first_visible_track > 0) {
        scroll_step(app, &state.first_visible_track, -1, -columns, SCROLL_GRID_TRACKS);
        scrolled = true;
    } else if (x > drawn.right && paced() && state.first_visible_column + state.visible_columns < state.column_count) {
        scroll_step(app, &state.first_visible_column, 1, 1, SCROLL_GRID_COLUMNS);
        scrolled = true;
    } else if (y > drawn.bottom && paced() && state.first_visible_track + state.visible_tracks < state.track_count) {
        scroll_step(app, &state.first_visible_track, 1, columns, SCROLL_GRID_TRACKS);
        scrolled = true;
    }
    changed = changed || scrolled;
    if (!changed) return;
    set_cursor(app->wait_cursor);
    redraw_frame_grid(app, scrolled);
    // The drag goes on with the moved frame: its new cell is the one pressed.
    for (Button& cell : app->buttons)
        if (cell.kind == BUTTON_HOT_AREA && cell.command_id == CMD_FIRST_FRAME_CELL + state.selected_frame)
            cell.pressed = 1;
    set_cursor(app->arrow_cursor);
}
