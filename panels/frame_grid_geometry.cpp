#include <algorithm>

#include "panels/frame_grid.h"

namespace {

// Cells of at least `minimum` pixels in `room`: their size and how many show.
void fit_cells(uint32_t room, uint32_t count, uint32_t minimum, uint32_t* size, uint32_t* visible) {
    *size = room / count;
    *visible = count;
    if (*size < minimum) {
        *size = minimum;
        *visible = room / minimum;
    }
}

}   // namespace

GridGeometry grid_geometry(uint32_t frames, uint32_t stored_tracks, uint32_t client_width, uint32_t client_height) {
    GridGeometry grid;
    if (frames == 0) return grid;
    // Room for the cells: the panel area less a 20-pixel margin on each side.
    const uint32_t across = std::max(client_width, PANEL_MIN_WIDTH) - PANEL_ORIGIN;
    const uint32_t down = std::max(client_height, PANEL_MIN_HEIGHT) - PANEL_ORIGIN;
    grid.cells = animation_grid(frames, stored_tracks);
    grid.tracks = grid.cells.tracks;
    grid.columns = grid.cells.drawn_columns();
    fit_cells(across - 40, grid.columns, MIN_CELL_WIDTH, &grid.cell_width, &grid.visible_columns);
    fit_cells(down - 40, grid.tracks, MIN_CELL_HEIGHT, &grid.cell_height, &grid.visible_tracks);
    grid.left = int(across - grid.visible_columns * grid.cell_width) / 2 + PANEL_ORIGIN;
    grid.top = int(down - grid.visible_tracks * grid.cell_height) / 2 + PANEL_ORIGIN;
    return grid;
}
