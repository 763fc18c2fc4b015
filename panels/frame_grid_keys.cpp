// The keyboard and the mouse wheel on the frame grid: what a user of any grid of pictures expects.
#include <algorithm>

#include "model/media.h"
#include "panels/frame_commands.h"
#include "panels/frame_grid.h"
#include "panels/frame_grid_input.h"
#include "platform/window.h"
#include "shell/command_ids.h"
#include "shell/history_steps.h"

namespace {

// Scrolls so that the selected frame's cell is among the visible ones.
void reveal_selection(FrameGridState& grid) {
    if (grid.column_count == 0) return;
    const uint32_t column = grid.selected_frame % grid.column_count;
    const uint32_t track = grid.selected_frame / grid.column_count;
    if (column < grid.first_visible_column) grid.first_visible_column = column;
    if (column >= grid.first_visible_column + grid.visible_columns)
        grid.first_visible_column = column + 1 - grid.visible_columns;
    if (track < grid.first_visible_track) grid.first_visible_track = track;
    if (track >= grid.first_visible_track + grid.visible_tracks)
        grid.first_visible_track = track + 1 - grid.visible_tracks;
}

void show_selection(AppState* app, bool scrolled) {
    redraw_frame_grid(app, scrolled);
    set_grid_thumb(app, SCROLL_GRID_COLUMNS, app->grid.first_visible_column);
    set_grid_thumb(app, SCROLL_GRID_TRACKS, app->grid.first_visible_track);
}

// Selects the frame and scrolls it into view.
void select_frame(AppState* app, uint32_t frame) {
    FrameGridState& grid = app->grid;
    grid.selected_frame = frame;
    const uint32_t column = grid.first_visible_column, track = grid.first_visible_track;
    reveal_selection(grid);
    show_selection(app, column != grid.first_visible_column || track != grid.first_visible_track);
}

// The frame `step` cells away from the selection, when there is one.
bool neighbour(const AppState* app, int64_t step, uint32_t* frame) {
    const int64_t to = int64_t{app->grid.selected_frame} + step;
    if (to < 0 || to >= frame_total(app->document.get(), MEDIA_ANIMATION)) return false;
    *frame = uint32_t(to);
    return true;
}

// Home and End go to the first and last frame; PageUp and PageDown a screenful of tracks up or
// down in the same column, stopping at the first or last track that has a frame there.
bool jump_target(const AppState* app, unsigned key, uint32_t* frame) {
    const FrameGridState& grid = app->grid;
    const int64_t total = frame_total(app->document.get(), MEDIA_ANIMATION);
    if (total <= 0 || grid.column_count == 0) return false;
    const int64_t columns = grid.column_count, page = std::max<int64_t>(grid.visible_tracks, 1) * columns;
    const int64_t at = grid.selected_frame;
    int64_t to = at;
    switch (key) {
    case KEY_HOME: to = 0; break;
    case KEY_END: to = total - 1; break;
    case KEY_PAGE_UP: to = std::max(at - page, at % columns); break;
    case KEY_PAGE_DOWN:
        to = at + page;
        while (to >= total && to - columns >= at) to -= columns;
        break;
    default: return false;
    }
    if (to == at || to >= total) return false;
    *frame = uint32_t(to);
    return true;
}

}   // namespace

void frame_grid_key(AppState* app, unsigned key, unsigned modifiers) {
    FrameGridState& grid = app->grid;
    if (key == KEY_DELETE) {
        delete_selected_frame(app);
        return;
    }
    if (uint32_t to = 0; jump_target(app, key, &to)) {
        select_frame(app, to);
        return;
    }
    int64_t step = 0;
    switch (key) {
    case KEY_LEFT: step = -1; break;
    case KEY_RIGHT: step = 1; break;
    case KEY_UP: step = -int64_t{grid.column_count}; break;
    case KEY_DOWN: step = grid.column_count; break;
    default: return;
    }
    uint32_t to = 0;
    if (step == 0 || !neighbour(app, step, &to)) return;
    const bool carry = (modifiers & MOUSE_CONTROL) && (key == KEY_LEFT || key == KEY_RIGHT);
    if (carry && !move_selected_frame(app, to)) return;
    if (carry) history_record(app, "Move frame");
    select_frame(app, to);
}

void frame_grid_wheel(AppState* app, int notches, bool horizontal) {
    FrameGridState& grid = app->grid;
    // The wheel scrolls the tracks when some are hidden, else the columns; tilting scrolls columns.
    const bool columns = horizontal || grid.track_count <= grid.visible_tracks;
    uint32_t& position = columns ? grid.first_visible_column : grid.first_visible_track;
    const uint32_t count = columns ? grid.column_count : grid.track_count;
    const uint32_t visible = columns ? grid.visible_columns : grid.visible_tracks;
    const uint32_t hidden = count > visible ? count - visible : 0;
    // Wheel up (positive) moves back through the grid, as a page scrolls up.
    const int64_t moved = std::clamp<int64_t>(int64_t{position} - notches, 0, hidden);
    if (uint32_t(moved) == position) return;
    position = uint32_t(moved);
    show_selection(app, true);
}
