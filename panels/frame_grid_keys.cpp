// The keyboard and the mouse wheel on the frame grid: what a user of any grid of pictures expects.
#include <algorithm>
#include <optional>
#include <vector>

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
    if (grid.selected_frame >= grid.cells.frames) return;
    const auto [track, column] = grid_cell_of(grid.cells, grid.selected_frame);
    if (column < grid.first_visible_column) grid.first_visible_column = column;
    if (column >= grid.first_visible_column + grid.visible_columns)
        grid.first_visible_column = column + 1 - grid.visible_columns;
    if (track < grid.first_visible_track) grid.first_visible_track = track;
    if (track >= grid.first_visible_track + grid.visible_tracks)
        grid.first_visible_track = track + 1 - grid.visible_tracks;
}

void show_scrolled_grid(AppState* app) {
    redraw_frame_grid(app, true);
    set_grid_thumb(app, SCROLL_GRID_COLUMNS, grid_state(app).first_visible_column);
    set_grid_thumb(app, SCROLL_GRID_TRACKS, grid_state(app).first_visible_track);
}

// The cell `tracks` rows away in the same column, stopping at the last one that holds a frame:
// PageUp and PageDown go a screenful of tracks, or as far as the column goes.
std::optional<uint32_t> page_target(const FrameGridState& grid, int64_t tracks) {
    for (int64_t step = tracks; step != 0; step += tracks > 0 ? -1 : 1)
        if (const std::optional<uint32_t> to = grid_frame_across_tracks(grid.cells, grid.selected_frame, step))
            return to;
    return std::nullopt;
}

// The frame the key goes to: Left and Right step through the frames in order, Up and Down to the
// drawn cell above or below, Home and End to the first and last frame; none at an edge or where
// that cell holds no frame.
std::optional<uint32_t> neighbour(const FrameGridState& grid, unsigned key) {
    const uint32_t from = grid.selected_frame, frames = grid.cells.frames;
    const int64_t page = std::max<int64_t>(grid.visible_tracks, 1);
    if (from >= frames) return std::nullopt;
    switch (key) {
    case KEY_LEFT: return from > 0 ? std::optional(from - 1) : std::nullopt;
    case KEY_RIGHT: return from + 1 < frames ? std::optional(from + 1) : std::nullopt;
    case KEY_UP: return grid_frame_across_tracks(grid.cells, from, -1);
    case KEY_DOWN: return grid_frame_across_tracks(grid.cells, from, 1);
    case KEY_HOME: return from > 0 ? std::optional(0u) : std::nullopt;
    case KEY_END: return from + 1 < frames ? std::optional(frames - 1) : std::nullopt;
    case KEY_PAGE_UP: return page_target(grid, -page);
    case KEY_PAGE_DOWN: return page_target(grid, page);
    default: return std::nullopt;
    }
}

// Selects the frame and scrolls it into view; without a scroll only the cells of `changed` and of
// the old and new selection are drawn again.
void select_frame(AppState* app, uint32_t frame, const std::vector<uint32_t>& changed) {
    FrameGridState& grid = grid_state(app);
    grid.selected_frame = frame;
    const uint32_t column = grid.first_visible_column, track = grid.first_visible_track;
    reveal_selection(grid);
    if (column != grid.first_visible_column || track != grid.first_visible_track)
        show_scrolled_grid(app);
    else
        redraw_frame_cells(app, changed);
}

}   // namespace

void frame_grid_key(AppState* app, unsigned key, unsigned modifiers) {
    FrameGridState& grid = grid_state(app);
    if (key == KEY_DELETE) {
        delete_selected_frame(app);
        return;
    }
    const std::optional<uint32_t> next = neighbour(grid, key);
    if (!next) return;
    const uint32_t to = *next;
    const bool carry = (modifiers & MOUSE_CONTROL) && (key == KEY_LEFT || key == KEY_RIGHT);
    const uint32_t from = grid.selected_frame;
    if (carry && !move_selected_frame(app, to)) return;
    if (carry) history_record(app, "Move frame");
    select_frame(app, to, carry ? frames_between(from, to) : std::vector<uint32_t>{});
}

void frame_grid_wheel(AppState* app, int notches, bool horizontal) {
    FrameGridState& grid = grid_state(app);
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
    show_scrolled_grid(app);
}
