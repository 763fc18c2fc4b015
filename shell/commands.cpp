#include "shell/commands.h"

#include <algorithm>

#include "model/document.h"
#include "model/load_message.h"
#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/dialog_plumbing.h"
#include "shell/history_steps.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/project_change.h"
#include "shell/publish_command.h"
#include "shell/unsaved_work.h"
#include "shell/window_geometry.h"

namespace {

constexpr const char* NEW_QUESTION = "Are you sure you want to lose any current changes?";
// Note: the open dialog's path buffer holds 254 characters with its terminator; a longer choice
// is refused as the dialog would refuse it, never cut to another file's name.
constexpr size_t OPEN_PATH_LIMIT = 253;

// Hotlink editor window limits for a frame of that size (the editor adds 30 rows for its buttons).
constexpr int EDITOR_MIN_WIDTH = 200, EDITOR_MAX_WIDTH = 440;
constexpr int EDITOR_MIN_HEIGHT = 200, EDITOR_MAX_HEIGHT = 400, EDITOR_BUTTON_ROWS = 30;
constexpr int ZOOM_EDITOR_WIDTH = 500, ZOOM_EDITOR_HEIGHT = 400;
// What the Add/Create Animation Frames dialog answers.
constexpr int SOURCE_IMAGE_FILES = 1, SOURCE_ZOOM_SEQUENCES = 3;

Pane* main_pane(AppState* app) { return app->panes[PANE_MAIN].get(); }

void run(AppCommand command, AppState* app) {
    if (command) command(app);
}

// Editor commands that end with the editor's window gone.
void run_closing(AppCloseCommand command, AppState* app) {
    if (command) command(app, true);
}

void add_frames(AppState* app) {
    if (!app->ops.choose_frame_source) return;
    switch (app->ops.choose_frame_source(app)) {
    case SOURCE_IMAGE_FILES:
        if (app->ops.import_frames) app->ops.import_frames(app);
        break;
    case SOURCE_ZOOM_SEQUENCES: {
        int width = ZOOM_EDITOR_WIDTH, height = ZOOM_EDITOR_HEIGHT;
        remembered_window_size(ZOOM_EDITOR_SIZE_KEY, &width, &height);
        if (app->ops.open_zoom_editor) app->ops.open_zoom_editor(app, width, height);
        break;
    }
    default: break;
    }
}

void open_command(AppState* app) {
    if (!settle_unsaved_work(app, NEW_QUESTION)) return;
    raster_cache_release_all(&app->raster_cache);
    open_project(app);
    redraw_main_window(app);
}

void run_push_button(AppState* app, uint32_t id) {
    ToolOperations& ops = app->ops;
    switch (id) {
    case CMD_NEW: new_project(app); break;
    case CMD_OPEN: open_command(app); break;
    case CMD_OPTIONS: run(ops.open_file_options, app); break;
    case CMD_PUBLISH: publish(app); break;
    case CMD_OPEN_THUMBNAIL: run(ops.open_thumbnail, app); break;
    case CMD_DELETE_THUMBNAIL: run(ops.delete_thumbnail, app); break;
    case CMD_IMAGE_EFFECTS: run(ops.open_image_effects, app); break;
    case CMD_ADD_FRAME: add_frames(app); break;
    case CMD_DELETE_FRAME: run(ops.delete_selected_frame, app); break;
    case CMD_ANIMATION_OPTIONS: run(ops.open_animation_options, app); break;
    case CMD_TRANSITION_OPTIONS: run(ops.open_transition_options, app); break;
    case CMD_DELETE_HOTLINK: run(ops.delete_hotlink, app); break;
    case CMD_HOTLINK_OK: run_closing(ops.accept_hotlink_edits, app); break;
    case CMD_HOTLINK_CANCEL: run_closing(ops.discard_hotlink_edits, app); break;
    case CMD_IMPORT_ZOOM_IMAGE: run(ops.import_zoom_image, app); break;
    case CMD_DELETE_ZOOM: run(ops.delete_zoom, app); break;
    case CMD_ZOOM_SCALE: run(ops.switch_zoom_scale, app); break;
    case CMD_ZOOM_OK: run_closing(ops.generate_zoom_sequences, app); break;
    case CMD_ZOOM_CANCEL: run_closing(ops.close_zoom_editor, app); break;
    default: break;
    }
}

void select_tab(AppState* app, uint32_t tab) {
    // The new panel rebuilds its own buttons; the editors' windows keep theirs.
    if (tab != app->current_tab) remove_buttons(app, MAIN_WINDOW_IDS);
    app->current_tab = tab;
    redraw_main_window(app);
}

// A hot area of an editor's window goes to that editor, which knows its own areas.
void run_area(AreaCommand command, AppState* app, uint32_t id, uint32_t data) {
    if (command) command(app, id, data);
}

void release_hot_area(AppState* app, uint32_t pane, uint32_t id, uint32_t data, int x, int y) {
    if (pane == PANE_MAIN && command_in_range(id, CMD_FIRST_TAB, TAB_COUNT)) {
        select_tab(app, id - CMD_FIRST_TAB);
    } else if (is_frame_cell(app, pane, id)) {
        // No frame moves while the hotlink editor is open (see press_button).
        if (!app->panes[PANE_HOTLINK] && app->ops.track_frame_drag) app->ops.track_frame_drag(app, x, y);
        run(app->ops.end_frame_drag, app);
        history_record(app, "Move frame");   // the whole drag, however many cells it crossed
    } else if (pane == PANE_HOTLINK) {
        run_area(app->ops.hotlink_area_released, app, id, data);
    } else if (pane == PANE_ZOOM) {
        run_area(app->ops.zoom_area_released, app, id, data);
    }
}

// The frame's entry in the raster cache, or null when the grid has not decoded it.
const RasterCacheEntry* cached_frame(AppState* app, uint32_t frame) {
    for (const RasterCacheEntry& e : app->raster_cache)
        if (e.media_id == MEDIA_ANIMATION && e.index == frame) return &e;
    return nullptr;
}

void open_frame_in_hotlink_editor(AppState* app, uint32_t frame) {
    if (app->panes[PANE_HOTLINK]) {
        if (app->ops.settle_hotlink_edits && !app->ops.settle_hotlink_edits(app)) return;
        // Kept edits replaced the project: the grid decodes the frame anew for the editor.
        if (!cached_frame(app, frame)) redraw_main_window(app);
    }
    if (app->ops.select_frame_cell) app->ops.select_frame_cell(app, frame, false);
    if (app->panes[PANE_HOTLINK] && app->ops.discard_hotlink_edits) app->ops.discard_hotlink_edits(app, true);
    release_capture();
    const RasterCacheEntry* entry = cached_frame(app, frame);
    if (!entry) return;
    const Raster* picture = &entry->image;
    if (entry->decode_failed || picture->width == 0 || picture->height == 0) {
        // An editor without a picture would only offer an empty window to draw on.
        show_message(main_pane(app), "Frame " + std::to_string(frame + 1) +
                                         " cannot be shown: its picture could not be decoded, so no hotlinks can be "
                                         "drawn on it.");
        return;
    }
    if (!app->ops.open_hotlink_editor) return;
    const int width = std::clamp(int64_t(picture->width), int64_t(EDITOR_MIN_WIDTH), int64_t(EDITOR_MAX_WIDTH));
    const int height = std::clamp(int64_t(picture->height) + EDITOR_BUTTON_ROWS, int64_t(EDITOR_MIN_HEIGHT),
                                  int64_t(EDITOR_MAX_HEIGHT));
    app->ops.open_hotlink_editor(app, frame, width, height);
}

}   // namespace

int dispatch_command(AppState* app, Button* record, int x, int y) {
    if (!record) return 1;
    // An operation may remove the record (New removes them all): nothing of it is read after.
    const uint32_t pane = record->pane_index;
    const uint32_t id = record->command_id;
    const uint32_t kind = record->kind;
    const uint32_t data = record->data;
    if (kind == BUTTON_PUSH) {
        if (Pane* pane = pane_of(app, record->pane_index))
            draw_button(pane, record->left, record->top, record->right, record->bottom, record->label, false);
        record->pressed = 0;
        if (pane == PANE_MAIN)
            run_main_command(app, id);
        else
            run_push_button(app, id);
    } else if (kind == BUTTON_HOT_AREA) {
        release_hot_area(app, pane, id, data, x, y);
    }
    return 0;
}

int route_double_click(AppState* app, Button* record, int, int) {
    if (!record) return 1;
    const uint32_t pane = record->pane_index;
    const uint32_t id = record->command_id;
    const uint32_t kind = record->kind;
    const uint32_t data = record->data;
    if (kind != BUTTON_HOT_AREA) return 0;
    if (is_frame_cell(app, pane, id)) open_frame_in_hotlink_editor(app, id - CMD_FIRST_FRAME_CELL);
    // The button-up that follows the double-click completes the area through the dispatcher.
    // Note: the record is looked up again, as opening the editor may have rebuilt the list.
    for (Button& again : app->buttons)
        if (again.pane_index == pane && again.command_id == id && again.kind == BUTTON_HOT_AREA) again.pressed = 1;
    if (pane == PANE_HOTLINK)
        run_area(app->ops.hotlink_area_double_clicked, app, id, data);
    else if (pane == PANE_ZOOM)
        run_area(app->ops.zoom_area_double_clicked, app, id, data);
    return 0;
}

bool document_holds_work(const Document* doc) {
    return doc &&
           (doc->thumbnail || !doc->media.empty() || !doc->hotlink_tables.empty() || !doc->action_tables.empty());
}

void run_main_command(AppState* app, uint32_t id) {
    begin_project_change(app);
    run_push_button(app, id);
}

void new_project(AppState* app) {
    if (!settle_unsaved_work(app, NEW_QUESTION)) return;
    app->applet_size_chosen = 0;
    remove_buttons(app, MAIN_WINDOW_IDS);
    app->transition_chosen = 0;
    document_free(std::move(app->document));
    app->document = document_new();
    project_replaced(app);
    history_restart(app);
    project_file_unmatched(app, "");
    redraw_main_window(app);
}

void open_project(AppState* app) {
    FileDialogRequest request;
    request.owner = main_pane(app) ? main_pane(app)->window : nullptr;
    request.filters = {{"Varnelio Files (.zpk)", "*.zpk"}};
    request.initial_folder = app->last_project_folder;
    request.must_exist = true;
    const std::vector<std::string> chosen = open_file_dialog(request);
    if (chosen.empty() || chosen.front().size() > OPEN_PATH_LIMIT) return;
    remember_project_folder(app, chosen.front());
    load_project(app, chosen.front());
}

void open_dropped_project(AppState* app, const std::string& path) {
    if (!settle_unsaved_work(app, NEW_QUESTION)) return;
    raster_cache_release_all(&app->raster_cache);
    load_project(app, path);
    redraw_main_window(app);
}

bool load_project(AppState* app, const std::string& path) {
    set_cursor(app->wait_cursor);
    LoadProblem problem;
    std::unique_ptr<Document> loaded = project_load(path.c_str(), &problem);
    // A file of which no record could be read holds nothing of a project: opening it would only
    // throw away the work in hand.
    const bool readable = loaded != nullptr;
    const bool nothing_read = readable && problem.found && problem.records_read == 0;
    const bool installed = readable && !nothing_read;
    if (installed) {
        document_free(std::move(app->document));
        app->document = std::move(loaded);
        project_replaced(app);
        history_restart(app);
        // A damaged file holds more than what was read of it: Save must not put the part over the
        // whole without asking for a name.
        if (problem.found)
            project_file_unmatched(app, "");
        else
            project_file_matches(app, path);
    }
    set_cursor(app->arrow_cursor);
    if (!readable) {
        show_message(main_pane(app), path + " could not be opened: it is not a file that can be read.");
    } else if (nothing_read) {
        show_message(main_pane(app),
                     path + ": " + load_problem_message(problem) + ". The project in hand stays as it was.");
    } else if (problem.found) {
        // A damaged file still opens with what could be read, but the user must know that saving
        // it keeps only that much.
        show_message(main_pane(app),
                     path + ": " + load_problem_message(problem) + ". Saving keeps only what was opened.");
    }
    return installed;
}
