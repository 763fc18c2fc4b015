// The frame grid's two scroll bars: columns (98) and tracks (99).
#include <algorithm>

#include "panels/frame_grid.h"
#include "platform/scroll_bar.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"

namespace {

// `position` points into the grid's state and is stored before the redraw, which therefore lays
// out the new view.
void scroll_grid(AppState* app, uint32_t* position, uint32_t count, uint32_t visible, Button* bar, unsigned code,
                 unsigned thumb) {
    // The furthest first index that still fills the view: 12 columns with 5 visible give 7.
    const uint32_t hidden = count > visible ? count - visible : 0;
    const uint32_t moved = scrolled_position(*position, hidden, code, thumb);
    // At an end nothing moves, so the costly whole redraw is skipped.
    if (moved == *position) return;
    *position = moved;
    set_scroll_position(bar->scroll_window, int(moved), true);
    set_cursor(app->wait_cursor);
    redraw_frame_grid(app, true);
    set_cursor(app->arrow_cursor);
}

}   // namespace

uint32_t scrolled_position(uint32_t p, uint32_t hidden, unsigned code, uint32_t thumb) {
    // A tenth of the hidden cells, rounded, but at least one: 34 hidden give 39 / 10 = 3, while 4
    // give 0, raised to 1.
    const uint32_t page = std::max<uint32_t>(1, (hidden + 5) / 10);
    switch (code) {
    case SCROLL_LINE_UP:
    case SCROLL_TOP: return p > 0 ? p - 1 : p;
    case SCROLL_LINE_DOWN:
    case SCROLL_BOTTOM: return p < hidden ? p + 1 : p;
    // Compared before subtracting because the values are unsigned: 2 less a page of 3 must give 0,
    // not wrap.
    case SCROLL_PAGE_UP: return p > page ? p - page : 0;
    case SCROLL_PAGE_DOWN: return p < hidden ? std::min(p + page, hidden) : p;
    case SCROLL_THUMB_POSITION:
    case SCROLL_THUMB_TRACK: return std::min(thumb, hidden);
    default: return p;
    }
}

void set_grid_thumb(AppState* app, uint32_t bar_id, uint32_t position) {
    if (Button* bar = find_button(app, bar_id); bar && bar->kind == BUTTON_SCROLL_BAR)
        set_scroll_position(bar->scroll_window, int(position), true);
}

// `position` is the thumb's place and counts only for the two thumb codes; the others step from
// the stored column.
void scroll_grid_columns(AppState* app, Pane*, Button* bar, unsigned code, unsigned position) {
    FrameGridState& grid = grid_state(app);
    scroll_grid(app, &grid.first_visible_column, grid.column_count, grid.visible_columns, bar, code, position);
}

void scroll_grid_tracks(AppState* app, Pane*, Button* bar, unsigned code, unsigned position) {
    FrameGridState& grid = grid_state(app);
    scroll_grid(app, &grid.first_visible_track, grid.track_count, grid.visible_tracks, bar, code, position);
}
