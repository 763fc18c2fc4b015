// What every part of the tool lets go of when another project takes the document's place.
#include <utility>

#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"

void close_option_dialogs(AppState* app) {
    OpenDialogs& dialogs = app->dialogs;
    for (WindowHandle* open :
         {&dialogs.animation_options_dialog, &dialogs.image_effects_dialog, &dialogs.file_options_dialog,
          &dialogs.transition_options_dialog, &dialogs.hotlink_properties_dialog})
        if (WindowHandle dialog = std::exchange(*open, nullptr)) destroy_window(dialog);
}

void document_replaced(AppState* app) {
    close_option_dialogs(app);
    raster_cache_release_all(&app->raster_cache);
    remove_buttons(app, FRAME_CELL_IDS);
    remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_TRACKS);
    app->grid = {};
    app->presentation_options = {};
    // A zoom run would add its frames to the project that just went.
    if (app->zoom.zoom_generating) app->zoom.zoom_stop_requested = true;
}
