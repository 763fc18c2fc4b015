#include "shell/project_change.h"

#include "model/history.h"
#include "model/media.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/dialog_plumbing.h"
#include "shell/main_window.h"
#include "shell/modeless_dialog.h"

namespace {

// Decoded pictures of frames the change took out or changed go; the others follow their frames to
// wherever the change put them.
void drop_changed_pictures(AppState* app, const Document& before) {
    const Document* after = app->document.get();
    raster_cache_renumber(&app->raster_cache, MEDIA_ANIMATION, frames_renumbered(&before, after, MEDIA_ANIMATION));
    const bool thumbnail_kept = (before.thumbnail && after->thumbnail)
                                    ? before.thumbnail->data == after->thumbnail->data
                                    : before.thumbnail == after->thumbnail;
    if (!thumbnail_kept) raster_cache_drop_media(&app->raster_cache, MEDIA_THUMBNAIL);
}

void forget_grid_areas(AppState* app) {
    remove_buttons(app, FRAME_CELL_IDS);
    remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_TRACKS);
}

// The dialogs close as Cancel: their working values belong to the project they were opened on.
void close_project_dialogs(AppState* app) {
    for (WindowHandle* slot : app->project_dialogs) close_modeless_dialog(slot);
}

}   // namespace

void begin_project_change(AppState* app) {
    flush_notifications(app);
    if (app->panes[PANE_HOTLINK] && app->ops.accept_hotlink_edits) app->ops.accept_hotlink_edits(app, true);
}

void project_replaced(AppState* app) {
    close_project_dialogs(app);
    raster_cache_release_all(&app->raster_cache);
    forget_grid_areas(app);
    app->grid.reset();
    // A zoom run would add its frames to the project that just went.
    if (app->ops.stop_zoom_generation) app->ops.stop_zoom_generation(app);
}

void project_edited_in_place(AppState* app, const Document& before) {
    drop_changed_pictures(app, before);
    // Where the grid can tell what the change showed differently (frames renumbered, hotlinks
    // changed) it draws those cells again; the whole window is drawn only otherwise.
    if (!app->ops.grid_follow_edit || !app->ops.grid_follow_edit(app, before)) {
        forget_grid_areas(app);
        if (Pane* main = pane_of(app, PANE_MAIN)) invalidate_window(main->window, nullptr, true);
        redraw_main_window(app);
    }
    // Open dialogs keep what was typed and show again what they derive from the project
    // (Animation Options its frame count).
    if (app->ops.refresh_option_dialogs) app->ops.refresh_option_dialogs(app);
}
