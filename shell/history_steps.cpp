#include "shell/history_steps.h"

#include <algorithm>

#include "model/document.h"
#include "model/history.h"
#include "model/media.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "shell/main_window.h"

namespace {

// The defaults the user chose, kept with each state so that an undo of File or Transition
// Options lets the applet size and the transition follow the pictures again.
constexpr uint32_t MARK_APPLET_SIZE_CHOSEN = 1, MARK_TRANSITION_CHOSEN = 2;

uint32_t marks_of(const AppState* app) {
    return (app->applet_size_chosen ? MARK_APPLET_SIZE_CHOSEN : 0) |
           (app->transition_chosen ? MARK_TRANSITION_CHOSEN : 0);
}

void take_marks(AppState* app, uint32_t marks) {
    app->applet_size_chosen = (marks & MARK_APPLET_SIZE_CHOSEN) ? 1 : 0;
    app->transition_chosen = (marks & MARK_TRANSITION_CHOSEN) ? 1 : 0;
}

// Decoded pictures of frames the step took out or changed go; the others follow their frames to
// wherever the step put them.
void drop_changed_pictures(AppState* app, const Document& before) {
    const Document* after = app->document.get();
    raster_cache_renumber(&app->raster_cache, MEDIA_ANIMATION, frames_renumbered(&before, after, MEDIA_ANIMATION));
    const bool thumbnail_kept = (before.thumbnail && after->thumbnail)
                                    ? before.thumbnail->data == after->thumbnail->data
                                    : before.thumbnail == after->thumbnail;
    if (!thumbnail_kept) raster_cache_drop_media(&app->raster_cache, MEDIA_THUMBNAIL);
}

void follow_step(AppState* app, const Document& before) {
    // Their working values belong to the state they were opened on.
    close_option_dialogs(app);
    app->presentation_options = {};
    drop_changed_pictures(app, before);
    const uint32_t frames = uint32_t(std::max(frame_total(app->document.get(), MEDIA_ANIMATION), 0));
    FrameGridState& grid = app->grid;
    if (grid.selected_frame >= frames) grid.selected_frame = frames > 0 ? frames - 1 : 0;
    grid.previous_frame = grid.selected_frame;
    remove_buttons(app, FRAME_CELL_IDS);
    remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_TRACKS);
    if (Pane* main = pane_of(app, PANE_MAIN)) invalidate_window(main->window, nullptr, true);
    redraw_main_window(app);
}

using HistoryMove = int (*)(History*, Document*, uint32_t*);

void take_step(AppState* app, HistoryMove move) {
    if (app->grid.frame_drag_active || !app->document) return;
    accept_open_hotlink_editor(app);
    const std::unique_ptr<Document> before = document_clone(app->document.get());
    uint32_t marks = marks_of(app);
    if (move(&app->history, app->document.get(), &marks) != 0) return;
    take_marks(app, marks);
    follow_step(app, *before);
}

}   // namespace

void history_restart(AppState* app) { history_start(&app->history, app->document.get(), marks_of(app)); }

void history_record(AppState* app, const std::string& name) {
    history_commit(&app->history, app->document.get(), name, marks_of(app));
}

bool history_key(AppState* app, unsigned key, unsigned modifiers) {
    if (!(modifiers & MOUSE_CONTROL)) return false;
    if (key == 'Z' && !(modifiers & MOUSE_SHIFT))
        undo_step(app);
    else if (key == 'Y' || key == 'Z')
        redo_step(app);
    else
        return false;
    return true;
}

void undo_step(AppState* app) { take_step(app, history_undo); }

void redo_step(AppState* app) { take_step(app, history_redo); }
