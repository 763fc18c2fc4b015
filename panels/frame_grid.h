#pragma once
// The Animation tab's frame grid: tracks are rows, columns are columns, each frame fitted into its
// cell, the selection outlined in red, frames with hotlinks marked, and two scroll bars when the
// grid does not fit.
#include <cstdint>
#include <vector>

#include "model/animation_grid.h"
#include "panels/frame_grid_state.h"
#include "shell/app_state.h"

// Where the panel area begins (below the toolbar, right of the tabs) and its smallest size.
constexpr int PANEL_ORIGIN = 124;
constexpr uint32_t PANEL_MIN_WIDTH = 550, PANEL_MIN_HEIGHT = 300;
constexpr uint32_t MIN_CELL_WIDTH = 80, MIN_CELL_HEIGHT = 40;

struct GridGeometry {
    AnimationGrid cells;
    uint32_t columns = 0;   // drawn: frames / tracks, and one more for frames that are not played
    uint32_t tracks = 0;    // the stored count held to 1..frames; 0 without frames
    uint32_t cell_width = 0, cell_height = 0;
    uint32_t visible_columns = 0, visible_tracks = 0;
    int left = 0, top = 0;   // the visible cells' top-left corner
};

// The grid for `frames` frames in `stored_tracks` tracks in a client area of that size.
GridGeometry grid_geometry(uint32_t frames, uint32_t stored_tracks, uint32_t client_width, uint32_t client_height);

// Draws the grid into the main window's pane; with clear_all the whole panel background first.
void draw_frame_grid(AppState* app, Pane* pane, bool clear_all);
// Moves the selected frame to `to` with its hotlinks and picture; the moved frame stays selected.
// False when it cannot move there.
bool move_selected_frame(AppState* app, uint32_t to);
// Follows a drag with the mouse across the grid (every move while a frame is held, and its release).
void track_frame_drag(AppState* app, int x, int y);
// The grid's scroll bars: scroll codes of platform/scroll_bar.h.
void scroll_grid_columns(AppState* app, Pane* pane, Button* bar, unsigned code, unsigned position);
void scroll_grid_tracks(AppState* app, Pane* pane, Button* bar, unsigned code, unsigned position);
// Where a scroll code takes position p of 0..hidden (the thumb position for the thumb codes).
uint32_t scrolled_position(uint32_t p, uint32_t hidden, unsigned code, uint32_t thumb);
// Moves the thumb of grid scroll bar `bar_id` when it stands.
void set_grid_thumb(AppState* app, uint32_t bar_id, uint32_t position);

// Removes the frame cells and draws the grid again (the step after every change of the frames).
void redraw_frame_grid(AppState* app, bool clear_all);
// Draws again only the visible cells of these frames (their pictures, outlines and marks, cleared
// first) and the selection's old cell, when the grid stands as last drawn: the same frames,
// tracks, window size and scroll position. Otherwise the whole grid is drawn again.
void redraw_frame_cells(AppState* app, const std::vector<uint32_t>& frames);
// The frames from `a` to `b`, both included: those a move between them renumbers.
std::vector<uint32_t> frames_between(uint32_t a, uint32_t b);
// After an edit in place from `before`: the selection stays within the frames, and on the
// Animation tab the cells whose frame or hotlink mark the edit changed are drawn again when the
// grid's layout stayed. True when nothing else of the window needs drawing.
bool grid_follow_edit(AppState* app, const Document& before);
