#pragma once
// The frame grid's own state: what the last drawing laid out, the selection and the drag in
// progress. The shell holds it only through its owner (AppState::grid) and reaches it through the
// grid's operations.
#include <cstdint>
#include <vector>

#include "model/animation_grid.h"
#include "shell/app_state.h"
#include "shell/operations.h"

struct FrameGridState {
    // One more than the highest frame index drawn in the grid; ids below 8192 + this are cells.
    uint32_t frame_cell_count = 0;
    uint32_t selected_frame = 0;
    uint32_t previous_frame = 0;
    AnimationGrid cells;   // where each frame was drawn; column_count includes the unplayed column
    uint32_t first_visible_track = 0;
    uint32_t column_count = 0;
    uint32_t track_count = 0;
    uint32_t first_visible_column = 0;
    uint32_t visible_tracks = 0;
    uint32_t visible_columns = 0;
    bool frame_drag_active = false;
    // Size of the image last drawn at each visible cell position (visible row × visible
    // columns + visible column), so that a cell whose image shrank is cleared first.
    struct CellSize {
        uint32_t width = 0, height = 0;
    };
    std::vector<CellSize> drawn_cell_sizes;
    uint32_t last_edge_scroll_time = 0;   // clock time of the last edge-scroll test that passed
    // What the last whole drawing was made for: while the window size and the scroll position are
    // the same, single cells can be drawn again over it.
    struct DrawnView {
        uint32_t pane_width = 0, pane_height = 0;
        uint32_t first_track = 0, first_column = 0;
        bool valid = false;
    } drawn_view;
};

// The grid's state in `app`, made on first use.
FrameGridState& grid_state(AppState* app);
// A grid not used yet reads as a fresh one.
const FrameGridState& grid_state(const AppState* app);

// Sets the grid's operations of the shell's table: the selection, the drag and the edits in place.
void connect_frame_grid_state(ToolOperations& ops);
