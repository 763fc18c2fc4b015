/*
 * Gives access to the grid state owned by the app, and fills the shell's operation table with
 * functions that read or change it, the selection and drag included.
 */
#include "panels/frame_grid_state.h"

#include "panels/frame_grid.h"
#include "shell/feature_owner.h"

FrameGridState& grid_state(AppState* app) { return feature_state(app->grid); }

const FrameGridState& grid_state(const AppState* app) {
    // One constant shared by all callers, so that reading through a const app never has to create
    // the state.
    static const FrameGridState fresh;
    return app->grid ? *app->grid : fresh;
}

void connect_frame_grid_state(ToolOperations& ops) {
    ops.frame_cell_count = [](const AppState* app) { return grid_state(app).frame_cell_count; };
    ops.select_frame_cell = [](AppState* app, uint32_t frame, bool drag) {
        FrameGridState& grid = grid_state(app);
        grid.selected_frame = frame;
        grid.frame_drag_active = drag;
    };
    ops.frame_drag_active = [](const AppState* app) { return grid_state(app).frame_drag_active; };
    ops.end_frame_drag = [](AppState* app) { grid_state(app).frame_drag_active = false; };
    ops.grid_follow_edit = grid_follow_edit;
}
