#include "panels/animation_options.h"

#include <algorithm>

#include "model/document.h"
#include "model/media.h"
#include "panels/animation_option_values.h"
#include "panels/modeless_dialog.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "shell/dialog_plumbing.h"
#include "shell/history_steps.h"

namespace {

enum Control : int {
    TRACKS = 1000,
    STARTUP_FIRST = 1002,   // 1002..1005: no animation, step and stop, loop, ping-pong
    STARTUP_LAST = 1005,
    FRAME_INTERVAL = 1006,
    COLUMNS = 1007,
    TOTAL_IMAGES = 1008,
    ZOOM_FACTOR = 1017,
    WRAP_COLUMNS = 1020,
    WRAP_TRACKS = 1021,
};
constexpr size_t NUMBER_FIELD_CHARS = 63;

uint32_t animation_frames(const AppState* app) {
    return uint32_t(std::max(frame_total(app->document.get(), MEDIA_ANIMATION), 0));
}

// The frame count is written into the layout block whenever the dialog reads it.
void take_frame_count(AppState* app) {
    AnimationOptionsState& values = app->animation_options;
    values.total_images = animation_frames(app);
    std::span<uint8_t> block = media_layout(app->document.get(), MEDIA_ANIMATION);
    patch_be32(block, layout_field::image_count, values.total_images);
    values.layout.columns = covered_be16(block, layout_field::columns, values.layout.columns);
}

void accept(AppState* app) {
    flush_notifications(app);
    // The layout changes the frames' grid: an open hotlink editor's OK must not put its older
    // copy back over it, so its edits are taken first (which closes this dialog's window too).
    accept_open_hotlink_editor(app);
    Document* doc = app->document.get();
    if (!doc->info) info_reset(doc);
    AnimationOptionsState& values = app->animation_options;
    // Note: a track count above 1 is stored as fixed tracks; a single-track layout would have the
    // next import or deletion recompute it back to one track.
    if (values.layout.tracks > 1) values.layout.mode = LAYOUT_FIXED_TRACKS;
    values.layout.image_count = values.total_images;
    layout_store(doc, MEDIA_ANIMATION, values.layout);
    settings_store(doc, MEDIA_ANIMATION, values.settings);

    remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_COLUMNS);
    remove_buttons(app, FRAME_CELL_IDS);
    FrameGridState& grid = app->grid;
    const uint32_t columns = values.layout.columns, tracks = values.layout.tracks;
    grid.first_visible_column = std::min(grid.first_visible_column, columns - std::min(columns, grid.visible_columns));
    grid.first_visible_track = std::min(grid.first_visible_track, tracks - std::min(tracks, grid.visible_tracks));
    if (Pane* pane = pane_of(app, PANE_MAIN)) invalidate_window(pane->window, nullptr, false);
    close_modeless_dialog(&app->dialogs.animation_options_dialog);
    history_record(app, "Animation Options");
}

void take_tracks(AppState* app, WindowHandle dialog) {
    AnimationOptionsState& values = app->animation_options;
    bool ok = false;
    const int64_t typed = dialog_item_int(dialog, TRACKS, true, &ok);
    if (!ok) return;
    // Note: the whole typed value is held to its range before it is stored, so 65536 becomes the
    // frame count rather than its low 16 bits.
    values.layout.tracks = clamp_tracks(typed, values.total_images);
    if (values.layout.tracks != typed) set_dialog_int(app, dialog, TRACKS, values.layout.tracks, false);
    if (values.total_images > 0 && values.total_images / values.layout.tracks != values.layout.columns) {
        values.layout.columns = uint16_t(values.total_images / values.layout.tracks);
        set_dialog_int(app, dialog, COLUMNS, values.layout.columns, false);
    }
}

void take_frame_interval(AppState* app, WindowHandle dialog) {
    const std::string text = dialog_item_text(dialog, FRAME_INTERVAL).substr(0, NUMBER_FIELD_CHARS);
    const std::optional<uint32_t> interval = parse_frame_interval(text);
    if (!interval) return;
    app->animation_options.settings.interval_ms = *interval;
    if (*interval == MAX_FRAME_INTERVAL_MS && text != std::to_string(MAX_FRAME_INTERVAL_MS))
        set_dialog_int(app, dialog, FRAME_INTERVAL, MAX_FRAME_INTERVAL_MS, false);
}

void take_zoom_factor(AppState* app, WindowHandle dialog) {
    const std::optional<ZoomFactorText> zoom =
        parse_zoom_factor(dialog_item_text(dialog, ZOOM_FACTOR).substr(0, NUMBER_FIELD_CHARS));
    if (!zoom) return;
    app->animation_options.settings.zoom_factor = zoom->thousandths;
    if (zoom->clamped) set_dialog_text(app, dialog, ZOOM_FACTOR, format_zoom_factor(zoom->thousandths));
}

}   // namespace

void open_animation_options(AppState* app) {
    if (app->dialogs.animation_options_dialog) {
        activate_window(app->dialogs.animation_options_dialog);
        return;
    }
    const Document* doc = app->document.get();
    AnimationOptionsState& values = app->animation_options;
    values = {};
    values.layout = layout_read(media_layout(doc, MEDIA_ANIMATION));
    values.settings = settings_of(doc, MEDIA_ANIMATION);
    take_frame_count(app);
    Pane* main = pane_of(app, PANE_MAIN);
    WindowHandle dialog =
        dialog_create(ANIMATION_OPTIONS_TEMPLATE, main ? main->window : nullptr,
                      modeless_dialog_procedure<refresh_animation_options, animation_options_command>, 0);
    app->dialogs.animation_options_dialog = dialog;
    if (!dialog) return;
    for (int field : {FRAME_INTERVAL, ZOOM_FACTOR}) dialog_limit_text(dialog, field, int(NUMBER_FIELD_CHARS));
    refresh_animation_options(app);
}

void refresh_animation_options(AppState* app) {
    WindowHandle dialog = app->dialogs.animation_options_dialog;
    if (!dialog) return;
    // What the user typed is taken first, so that a refresh never shows an older value over it.
    flush_notifications(app);
    take_frame_count(app);
    const AnimationOptionsState& values = app->animation_options;
    dialog_enable_item(dialog, TRACKS, values.total_images > 0);
    set_dialog_int(app, dialog, TOTAL_IMAGES, values.total_images, false);
    set_dialog_int(app, dialog, COLUMNS, values.layout.columns, false);
    set_dialog_int(app, dialog, TRACKS, values.layout.tracks, false);
    set_dialog_int(app, dialog, FRAME_INTERVAL, values.settings.interval_ms, false);
    // Note: the field is compared by value, so "1.50" stays as typed while it says 1.5.
    const std::optional<ZoomFactorText> shown =
        parse_zoom_factor(dialog_item_text(dialog, ZOOM_FACTOR).substr(0, NUMBER_FIELD_CHARS));
    if (!shown || shown->clamped || shown->thousandths != values.settings.zoom_factor)
        set_dialog_text(app, dialog, ZOOM_FACTOR, format_zoom_factor(values.settings.zoom_factor));
    for (int id = STARTUP_FIRST; id <= STARTUP_LAST; ++id)
        set_check(dialog, id, values.settings.startup == uint16_t(id - STARTUP_FIRST));
    set_check(dialog, WRAP_TRACKS, values.settings.wrap_tracks);
    set_check(dialog, WRAP_COLUMNS, values.settings.wrap_columns);
}

void animation_options_command(AppState* app, int control_id) {
    WindowHandle dialog = app->dialogs.animation_options_dialog;
    if (!dialog) return;
    AnimationSettings& settings = app->animation_options.settings;
    switch (control_id) {
    case ID_OK: accept(app); break;
    case ID_CANCEL: close_modeless_dialog(&app->dialogs.animation_options_dialog); break;
    case TRACKS: take_tracks(app, dialog); break;
    case FRAME_INTERVAL: take_frame_interval(app, dialog); break;
    case ZOOM_FACTOR: take_zoom_factor(app, dialog); break;
    case WRAP_COLUMNS: settings.wrap_columns = uint8_t(is_checked(dialog, WRAP_COLUMNS)); break;
    case WRAP_TRACKS: settings.wrap_tracks = uint8_t(is_checked(dialog, WRAP_TRACKS)); break;
    default:
        if (control_id >= STARTUP_FIRST && control_id <= STARTUP_LAST)
            settings.startup = uint16_t(control_id - STARTUP_FIRST);
        break;
    }
}
