#include "panels/thumbnail_panel.h"

#include "panels/frame_commands.h"

#include <algorithm>

#include "imaging/display.h"
#include "imaging/display_bitmaps.h"
#include "imaging/display_context.h"
#include "model/default_transition.h"
#include "model/media.h"
#include "panels/applet_size.h"
#include "panels/frame_import.h"
#include "panels/image_effects.h"
#include "panels/option_values.h"
#include "panels/panel_background.h"
#include "panels/picture_cache.h"
#include "platform/common_dialogs.h"
#include "shell/history_steps.h"
#include "shell/main_window.h"

namespace {

// A thumbnail that gives no picture (a BMP, damaged data) is shown as its empty box, so that the
// user sees that one is stored.
void draw_empty_box(Pane* pane) {
    const ThumbnailPlacement box = place_thumbnail(pane->width, pane->height, 0, 0);
    const ThumbnailPlacement framed = place_thumbnail(pane->width, pane->height, box.box_width, box.box_height);
    frame_rectangle(pane, framed.left, framed.top, framed.left + int(framed.width), framed.top + int(framed.height),
                    160, 160, 160);
}

// After the thumbnail image changed: the panel, the open effects dialog, and the defaults that
// follow the pictures unless the user chose them.
void thumbnail_changed(AppState* app) {
    raster_cache_drop_media(&app->raster_cache, MEDIA_THUMBNAIL);
    redraw_main_window(app);
    refresh_image_effects(app);
    Document* doc = app->document.get();
    if (!app->transition_chosen) transition_follow_thumbnail(doc);
    if (!app->applet_size_chosen) derive_applet_size(doc, &app->raster_cache);
}

void take_thumbnail_file(AppState* app, const std::string& path) {
    // Note: a file that cannot be read, or whose name says neither JPEG nor GIF, leaves the
    // thumbnail as it was; like Open Thumbnail, nothing is reported.
    import_thumbnail_file(app->document.get(), path.c_str());
    thumbnail_changed(app);
    history_record(app, "Open Thumbnail");
}

}   // namespace

void draw_thumbnail_panel(AppState* app, Pane* pane, bool clear_all) {
    if (!pane) return;
    PaneContext context(pane);
    if (!context.dc()) return;
    const int width = int(std::max(pane->width, PANEL_FLOOR_WIDTH)),
              height = int(std::max(pane->height, PANEL_FLOOR_HEIGHT));
    if (clear_all) tile_panel_background(pane, 132, 132, width - 8, height - 8);
    const ThumbnailRecord* thumbnail = app->document->thumbnail.get();
    if (!thumbnail || thumbnail->data.empty()) return;
    RasterCacheEntry& entry = picture_entry(&app->raster_cache, MEDIA_THUMBNAIL, 0);
    const Raster* picture = decoded_picture(entry, thumbnail->data);
    if (!picture) {
        draw_empty_box(pane);
        return;
    }
    const ThumbnailPlacement place = place_thumbnail(pane->width, pane->height, picture->width, picture->height);
    const Raster* scaled = place.width && place.height ? scaled_picture(entry, place.width, place.height) : nullptr;
    if (!scaled) return;
    entry.drawn_left = place.left;
    entry.drawn_top = place.top;
    draw_raster(pane, scaled, place.left, place.top, place.left + int(place.width), place.top + int(place.height));
}

void open_thumbnail(AppState* app) {
    const std::vector<std::string> chosen = choose_image_files(app, false);
    if (chosen.empty()) return;
    take_thumbnail_file(app, chosen.front());
}

void drop_on_thumbnail(AppState* app, const std::vector<std::string>& paths) {
    if (!paths.empty()) take_thumbnail_file(app, paths.front());
}

void delete_thumbnail(AppState* app) {
    Document* doc = app->document.get();
    thumbnail_load_file(doc, nullptr);
    raster_cache_drop_media(&app->raster_cache, MEDIA_THUMBNAIL);
    draw_thumbnail_panel(app, pane_of(app, PANE_MAIN), true);
    if (!app->applet_size_chosen) derive_applet_size(doc, &app->raster_cache);
    refresh_image_effects(app);
    // Without a thumbnail there is nothing to click on, whatever the user chose before.
    transition_follow_thumbnail(doc);
    history_record(app, "Delete Thumbnail");
}

void redraw_thumbnail_if_shown(AppState* app) {
    if (app->current_tab == THUMBNAIL_TAB) draw_thumbnail_panel(app, pane_of(app, PANE_MAIN), true);
}
