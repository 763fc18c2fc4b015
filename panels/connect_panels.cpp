/*
 * Fills the shell's operations table with the panels' functions, so the shell can reach drawing,
 * dialogs, imports and grid input through it. Most entries are plain function addresses; small
 * lambdas adapt a signature or bundle several calls. Nothing is drawn or opened while the table is
 * being filled.
 */
#include "panels/connect_panels.h"

#include "panels/animation_options.h"
#include "panels/composite_panel.h"
#include "panels/file_options.h"
#include "panels/frame_commands.h"
#include "panels/frame_grid.h"
#include "panels/frame_grid_input.h"
#include "panels/frame_grid_state.h"
#include "panels/image_effects.h"
#include "panels/thumbnail_panel.h"
#include "panels/transition_options.h"

void connect_panels(ToolOperations& ops) {
    ops.draw_thumbnail_panel = draw_thumbnail_panel;
    ops.open_thumbnail = open_thumbnail;
    ops.delete_thumbnail = delete_thumbnail;
    ops.open_image_effects = open_image_effects;
    ops.image_effects_command = image_effects_command;
    ops.drop_on_thumbnail = drop_on_thumbnail;
    ops.draw_composite_panel = draw_composite_panel;
    ops.open_transition_options = open_transition_options;
    ops.transition_options_command = transition_options_command;
    ops.open_file_options = open_file_options;
    ops.file_options_command = file_options_command;
    ops.draw_frame_grid = draw_frame_grid;
    ops.track_frame_drag = track_frame_drag;
    ops.scroll_grid_columns = scroll_grid_columns;
    ops.scroll_grid_tracks = scroll_grid_tracks;
    ops.choose_frame_source = choose_frame_source;
    ops.import_frames = import_frames;
    ops.delete_selected_frame = delete_selected_frame;
    ops.open_animation_options = open_animation_options;
    ops.animation_options_command = animation_options_command;
    // The status import_frame_paths returns is dropped here; that function has already told the
    // user about files that failed.
    ops.drop_on_animation = [](AppState* app, const std::vector<std::string>& paths) {
        import_frame_paths(app, paths);
    };
    ops.frame_grid_key = frame_grid_key;
    ops.frame_grid_wheel = frame_grid_wheel;
    // Runs after the assignments above, so an entry it also set would replace theirs.
    connect_frame_grid_state(ops);
    // After an edit in place the open option dialogs show what they derive from the project again.
    ops.refresh_option_dialogs = [](AppState* app) {
        // Called without asking which dialogs are open: the animation and file refreshes return
        // early when they find no working values.
        refresh_animation_options(app);
        refresh_image_effects(app);
        refresh_file_options(app);
        refresh_transition_options(app);
    };
}
