#include "shell/project_change.h"

#include <algorithm>
#include <utility>

#include "model/history.h"
#include "model/media.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/dialog_plumbing.h"
#include "shell/main_window.h"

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

// The modeless dialogs close as Cancel: their working values belong to the project they were
// opened on.
void close_option_dialogs(AppState* app) {
    OpenDialogs& dialogs = app->dialogs;
    for (WindowHandle* open :
         {&dialogs.animation_options_dialog, &dialogs.image_effects_dialog, &dialogs.file_options_dialog,
          &dialogs.transition_options_dialog, &dialogs.hotlink_properties_dialog})
        if (WindowHandle dialog = std::exchange(*open, nullptr)) destroy_window(dialog);
}

}   // namespace

void begin_project_change(AppState* app) {
    flush_notifications(app);
    if (app->panes[PANE_HOTLINK] && app->ops.accept_hotlink_edits) app->ops.accept_hotlink_edits(app, true);
}

void project_replaced(AppState* app) {
    close_option_dialogs(app);
    raster_cache_release_all(&app->raster_cache);
    forget_grid_areas(app);
    app->grid = {};
    // A zoom run would add its frames to the project that just went.
    if (app->ops.stop_zoom_generation) app->ops.stop_zoom_generation(app);
}

void project_edited_in_place(AppState* app, const Document& before) {
    drop_changed_pictures(app, before);
    const uint32_t frames = uint32_t(std::max(frame_total(app->document.get(), MEDIA_ANIMATION), 0));
    FrameGridState& grid = app->grid;
    if (grid.selected_frame >= frames) grid.selected_frame = frames > 0 ? frames - 1 : 0;
    grid.previous_frame = grid.selected_frame;
    forget_grid_areas(app);
    if (Pane* main = pane_of(app, PANE_MAIN)) invalidate_window(main->window, nullptr, true);
    redraw_main_window(app);
    // Open dialogs keep what was typed and show again what they derive from the project
    // (Animation Options its frame count).
    if (app->ops.refresh_option_dialogs) app->ops.refresh_option_dialogs(app);
}
