#include "panels/animation_options.h"

#include <algorithm>

#include "model/animation_grid.h"
#include "model/document.h"
#include "model/media.h"
#include "panels/animation_option_values.h"
#include "panels/modeless_dialog.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/dialogs/animation_options_ids.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/dialog_plumbing.h"
#include "shell/history_steps.h"
#include "shell/project_change.h"

namespace {

using namespace animation_options_ids;
constexpr size_t NUMBER_FIELD_CHARS = 63;

// What the dialog shows and OK stores, from its opening to its closing.
struct AnimationOptionsValues {
    uint32_t total_images = 0;
    AnimationLayout layout;
    AnimationSettings settings;
    bool field_adjusted = false;   // a field was rewritten to what will be stored
};

AnimationOptionsValues* values_of(AppState* app) {
    return dialog_values<AnimationOptionsValues>(app->dialogs.animation_options_dialog);
}

// The frame count may have changed since the dialog opened (an import, an undo); the columns
// shown follow it while the typed tracks stay.
void take_frame_count(AppState* app, AnimationOptionsValues* values) {
    values->total_images = uint32_t(std::max(frame_total(app->document.get(), MEDIA_ANIMATION), 0));
    values->layout.columns = uint16_t(animation_grid(values->total_images, values->layout.tracks).columns);
}

// Frames past tracks x columns are never played; the grid shows them apart, and the dialog says
// how many there are while the user tries track counts.
std::string not_played_note(const AnimationOptionsValues& values) {
    const AnimationGrid grid = animation_grid(values.total_images, values.layout.tracks);
    const uint32_t left_out = grid.unplayed();
    if (left_out == 0) return {};
    return std::to_string(left_out) + (left_out == 1 ? " frame is" : " frames are") +
           " not shown: the player plays tracks x columns";
}

// The range of the tracks field follows the frame count; empty while there are no frames to lay out.
std::string tracks_range(uint32_t total_images) {
    return total_images == 0 ? std::string() : "1 to " + std::to_string(clamp_tracks(UINT16_MAX, total_images));
}

void accept(AppState* app) {
    AnimationOptionsValues* values =
        values_seen_for_ok<AnimationOptionsValues>(app, app->dialogs.animation_options_dialog);
    if (!values) return;
    Document* doc = app->document.get();
    take_frame_count(app, values);
    layout_store(doc, MEDIA_ANIMATION, layout_with_tracks(values->layout, values->layout.tracks, values->total_images));
    settings_store(doc, MEDIA_ANIMATION, values->settings);
    close_modeless_dialog(&app->dialogs.animation_options_dialog);
    history_record(app, "Animation Options");
    // The grid is laid out anew in the new tracks; drawing keeps the scroll position within it.
    remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_TRACKS);
    remove_buttons(app, FRAME_CELL_IDS);
    if (Pane* pane = pane_of(app, PANE_MAIN)) invalidate_window(pane->window, nullptr, false);
}

void take_tracks(AppState* app, AnimationOptionsValues& values, WindowHandle dialog) {
    bool ok = false;
    const int64_t typed = dialog_item_int(dialog, TRACKS, true, &ok);
    if (!ok) return;
    // Note: the whole typed value is held to its range before it is stored, so 65536 becomes the
    // frame count rather than its low 16 bits.
    values.layout.tracks = clamp_tracks(typed, values.total_images);
    if (values.layout.tracks != typed) {
        set_dialog_int(app, dialog, TRACKS, values.layout.tracks, false);
        values.field_adjusted = true;
    }
    if (values.total_images > 0 && values.total_images / values.layout.tracks != values.layout.columns) {
        values.layout.columns = uint16_t(values.total_images / values.layout.tracks);
        set_dialog_int(app, dialog, COLUMNS, values.layout.columns, false);
    }
}

void take_frame_interval(AppState* app, WindowHandle dialog) {
    const std::string text = dialog_item_text(dialog, FRAME_INTERVAL).substr(0, NUMBER_FIELD_CHARS);
    const std::optional<uint32_t> interval = parse_frame_interval(text);
    if (!interval) return;
    values_of(app)->settings.interval_ms = *interval;
    // Anything but the plain number it reads as ("12ab", "-5", "20000") is shown as that number.
    if (text != std::to_string(*interval)) {
        set_dialog_int(app, dialog, FRAME_INTERVAL, *interval, false);
        values_of(app)->field_adjusted = true;
    }
}

void take_zoom_factor(AppState* app, WindowHandle dialog) {
    const std::optional<ZoomFactorText> zoom =
        parse_zoom_factor(dialog_item_text(dialog, ZOOM_FACTOR).substr(0, NUMBER_FIELD_CHARS));
    if (!zoom) return;
    values_of(app)->settings.zoom_factor = zoom->thousandths;
    if (zoom->clamped) {
        set_dialog_text(app, dialog, ZOOM_FACTOR, format_zoom_factor(zoom->thousandths));
        values_of(app)->field_adjusted = true;
    }
}

}   // namespace

void open_animation_options(AppState* app) {
    if (app->dialogs.animation_options_dialog) {
        activate_window(app->dialogs.animation_options_dialog);
        return;
    }
    const Document* doc = app->document.get();
    AnimationOptionsValues values{.layout = layout_read(media_layout(doc, MEDIA_ANIMATION)),
                                  .settings = settings_of(doc, MEDIA_ANIMATION)};
    take_frame_count(app, &values);
    WindowHandle dialog =
        open_modeless_dialog<AnimationOptionsValues, refresh_animation_options, animation_options_command>(
            app, &app->dialogs.animation_options_dialog, ANIMATION_OPTIONS_TEMPLATE, values);
    if (!dialog) return;
    for (int field : {FRAME_INTERVAL, ZOOM_FACTOR}) dialog_limit_text(dialog, field, int(NUMBER_FIELD_CHARS));
    refresh_animation_options(app);
}

void refresh_animation_options(AppState* app) {
    WindowHandle dialog = app->dialogs.animation_options_dialog;
    // What the user typed is taken first, so that a refresh never shows an older value over it.
    if (dialog) flush_notifications(app);
    AnimationOptionsValues* working = values_of(app);
    if (!working) return;
    take_frame_count(app, working);
    const AnimationOptionsValues& values = *working;
    dialog_enable_item(dialog, TRACKS, values.total_images > 0);
    set_dialog_int(app, dialog, TOTAL_IMAGES, values.total_images, false);
    set_dialog_int(app, dialog, COLUMNS, values.layout.columns, false);
    set_dialog_int(app, dialog, TRACKS, values.layout.tracks, false);
    dialog_set_item_text(dialog, TRACKS_RANGE, tracks_range(values.total_images));
    dialog_set_item_text(dialog, NOT_PLAYED_NOTE, not_played_note(values));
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
    AnimationOptionsValues* values = values_of(app);
    if (!values) return;
    AnimationSettings& settings = values->settings;
    switch (control_id) {
    case ID_OK: accept(app); break;
    case ID_CANCEL: close_modeless_dialog(&app->dialogs.animation_options_dialog); break;
    case TRACKS: take_tracks(app, *values, dialog); break;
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
