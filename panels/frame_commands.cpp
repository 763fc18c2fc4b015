#include "panels/frame_commands.h"

#include "model/default_transition.h"
#include "model/status.h"
#include "panels/animation_options.h"
#include "panels/applet_size.h"
#include "panels/frame_edit.h"
#include "panels/frame_grid.h"
#include "platform/common_dialogs.h"
#include "platform/progress.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/dialog_plumbing.h"
#include "shell/history_steps.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

namespace {

bool grid_has_scroll_bars(AppState* app) {
    return find_button(app, SCROLL_GRID_COLUMNS) || find_button(app, SCROLL_GRID_TRACKS);
}

// The defaults that follow the pictures, unless the user chose them.
void follow_pictures(AppState* app) {
    if (!app->applet_size_chosen) derive_applet_size(app->document.get(), &app->raster_cache);
    if (!app->transition_chosen) transition_follow_frames(app->document.get());
}

// One message naming every file that gave no frames or stopped early, and why.
void report_unimported(AppState* app, const ImportOutcome& outcome) {
    std::string text;
    for (const FileImport& file : outcome.files) {
        if (file.skipped)
            text += file.path + ": skipped, as it is not a JPEG, GIF, PNG or WebP picture\n";
        else if (file.status != STATUS_OK)
            text += import_failure(file.path, file.status, file.frames_added) + "\n";
    }
    if (text.empty()) return;
    if (outcome.status != STATUS_OK) text += "The files after it were not imported.";
    show_message(pane_of(app, PANE_MAIN), "Some files could not be imported whole:\n" + text);
}

std::string import_step_name(const ImportOutcome& outcome) {
    uint32_t frames = 0;
    for (const FileImport& file : outcome.files) frames += file.frames_added;
    return "Import " + std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

}   // namespace

int import_frame_paths(AppState* app, const std::vector<std::string>& paths) {
    redraw_main_window(app);
    set_cursor(app->wait_cursor);
    Pane* main = pane_of(app, PANE_MAIN);
    ProgressHandle progress = progress_begin(main ? main->window : nullptr, "Importing frames...", int(paths.size()));
    // While the grid still fits without scroll bars it is redrawn after every file, so that the
    // frames appear as they arrive; once it scrolls, it is redrawn once at the end. Cancel keeps
    // the frames imported so far.
    const auto after_each_file = [app, progress](size_t files_done) {
        if (files_done > 0) {
            remove_buttons(app, FRAME_CELL_IDS);
            if (!grid_has_scroll_bars(app)) redraw_frame_grid(app, true);
            refresh_animation_options(app);
        }
        return progress_step(progress, int(files_done));
    };
    const ImportOutcome outcome = import_frame_files(app->document.get(), paths, &grid_state(app).selected_frame,
                                                     &app->raster_cache, after_each_file);
    progress_end(progress);
    redraw_frame_grid(app, true);
    refresh_animation_options(app);
    follow_pictures(app);
    history_record(app, import_step_name(outcome));
    set_cursor(app->arrow_cursor);
    report_unimported(app, outcome);
    return outcome.status;
}

std::vector<std::string> choose_image_files(AppState* app, bool multiple, uint32_t owner_pane) {
    FileDialogRequest request;
    const Pane* owner = pane_of(app, owner_pane);
    request.owner = owner ? owner->window : nullptr;
    // Pictures are told by their bytes, so "All Files" lets a name in any letter case be chosen too.
    request.filters = {{"Image Files (.jpg;.jpeg;.gif;.png;.webp)",
                        "*.jpg;*.JPG;*.jpeg;*.JPEG;*.jpe;*.JPE;*.gif;*.GIF;*.png;*.PNG;*.webp;*.WEBP"},
                       {"All Files", "*"}};
    request.initial_folder = app->last_image_folder;
    request.multiple = multiple;
    request.must_exist = true;
    std::vector<std::string> chosen = open_file_dialog(request);
    if (!chosen.empty()) remember_image_folder(app, chosen.front());
    return chosen;
}

int import_frames(AppState* app) {
    const std::vector<std::string> chosen = choose_image_files(app, true);
    if (chosen.empty()) return STATUS_OK;
    return import_frame_paths(app, chosen);
}

void delete_selected_frame(AppState* app) {
    set_cursor(app->wait_cursor);
    delete_selected_frame_of(app->document.get(), &grid_state(app).selected_frame, &app->raster_cache);
    remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_TRACKS);
    redraw_frame_grid(app, true);
    refresh_animation_options(app);
    follow_pictures(app);
    history_record(app, "Delete frame");
    set_cursor(app->arrow_cursor);
}
