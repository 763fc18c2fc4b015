// Dragging a frame to another cell, and scrolling the grid while the pointer is held beyond an
// edge of the drawn images.
#include <algorithm>

#include "model/animation_grid.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "panels/frame_grid.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"

namespace {

constexpr uint32_t EDGE_SCROLL_PACE_MS = 350;

// The drawn cells' outer edges, and the frame under the pointer (other than the selected one). The
// cells' hot areas are what was drawn, placeholders of frames that do not decode included.
struct DrawnGrid {
    int left = 65535, top = 65535, right = 0, bottom = 0;
    bool found = false;
    uint32_t target = 0;
};

DrawnGrid survey(const AppState* app, int x, int y) {
    DrawnGrid grid;
    for (const Button& cell : app->buttons) {
        if (cell.kind != BUTTON_HOT_AREA || !is_frame_cell(app, cell.pane_index, cell.command_id)) continue;
        grid.left = std::min(grid.left, cell.left);
        grid.top = std::min(grid.top, cell.top);
        grid.right = std::max(grid.right, cell.right);
        grid.bottom = std::max(grid.bottom, cell.bottom);
        const uint32_t frame = cell.command_id - CMD_FIRST_FRAME_CELL;
        if (frame != grid_state(app).selected_frame && cell.left <= x && x <= cell.right && cell.top <= y &&
            y <= cell.bottom) {
            grid.found = true;
            grid.target = frame;
            break;
        }
    }
    return grid;
}

}   // namespace

bool move_selected_frame(AppState* app, uint32_t to) {
    const uint32_t from = grid_state(app).selected_frame;
    Document* doc = app->document.get();
    if (to == from || frame_move(doc, MEDIA_ANIMATION, int(from), int(to)) != STATUS_OK) return false;
    hotlinks_follow_frame_move(doc, MEDIA_ANIMATION, from, to);
    raster_cache_move(&app->raster_cache, MEDIA_ANIMATION, from, to);
    // A damaged frame list may read as another number of frames once an entry moved: the layout
    // counts what is there.
    layout_follow_frames(doc, MEDIA_ANIMATION);
    grid_state(app).selected_frame = to;
    return true;
}

namespace {

// One step of edge scrolling: the view moves by one cell and carries the selected frame along, to
// the next frame in order across columns, to the cell above or below across tracks.
void scroll_step(AppState* app, uint32_t* position, int step, uint32_t bar) {
    *position = uint32_t(int64_t{*position} + step);
    const FrameGridState& grid = grid_state(app);
    std::optional<uint32_t> to;
    if (bar == SCROLL_GRID_TRACKS)
        to = grid_frame_across_tracks(grid.cells, grid.selected_frame, step);
    else if (int64_t next = int64_t{grid.selected_frame} + step; next >= 0 && next < int64_t{grid.cells.frames})
        to = uint32_t(next);
    if (to) move_selected_frame(app, *to);
    set_grid_thumb(app, bar, *position);
}

}   // namespace

void track_frame_drag(AppState* app, int x, int y) {
    FrameGridState& state = grid_state(app);
    const uint32_t from = state.selected_frame;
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
    if (x < drawn.left && paced() && state.first_visible_column > 0) {
        scroll_step(app, &state.first_visible_column, -1, SCROLL_GRID_COLUMNS);
        scrolled = true;
    } else if (y < drawn.top && paced() && state.first_visible_track > 0) {
        scroll_step(app, &state.first_visible_track, -1, SCROLL_GRID_TRACKS);
        scrolled = true;
    } else if (x > drawn.right && paced() && state.first_visible_column + state.visible_columns < state.column_count) {
        scroll_step(app, &state.first_visible_column, 1, SCROLL_GRID_COLUMNS);
        scrolled = true;
    } else if (y > drawn.bottom && paced() && state.first_visible_track + state.visible_tracks < state.track_count) {
        scroll_step(app, &state.first_visible_track, 1, SCROLL_GRID_TRACKS);
        scrolled = true;
    }
    changed = changed || scrolled;
    if (!changed) return;
    set_cursor(app->wait_cursor);
    if (scrolled) {
        redraw_frame_grid(app, true);
    } else {
        redraw_frame_cells(app, frames_between(from, state.selected_frame));
    }
    // The drag goes on with the moved frame: its new cell is the one pressed.
    for (Button& cell : app->buttons)
        if (cell.kind == BUTTON_HOT_AREA && is_frame_cell(app, cell.pane_index, cell.command_id))
            cell.pressed = cell.command_id == CMD_FIRST_FRAME_CELL + state.selected_frame ? 1 : 0;
    set_cursor(app->arrow_cursor);
}
