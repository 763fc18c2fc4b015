#include "panels/image_effects.h"

#include "model/media.h"
#include "panels/applet_size.h"
#include "panels/modeless_dialog.h"
#include "panels/option_values.h"
#include "panels/thumbnail_panel.h"
#include "resources/dialogs/image_effects_ids.h"
#include "shell/history_steps.h"
#include "shell/project_change.h"

namespace {

using namespace image_effects_ids;
constexpr int NUMBER_FIELD_BYTES = 20;
// The defaults of a thumbnail record without settings.
constexpr uint8_t DEFAULT_FLAGS = EFFECT_LOOP;
constexpr uint32_t DEFAULT_DELAY_MS = 512;

// What the dialog shows and OK stores, from its opening to its closing.
struct ImageEffectsValues {
    uint8_t flags = DEFAULT_FLAGS;
    uint16_t frame_count = 0;
    uint32_t delay = DEFAULT_DELAY_MS;
    bool field_adjusted = false;   // a field was rewritten to what will be stored
};

ImageEffectsValues* values_of(AppState* app) {
    return dialog_values<ImageEffectsValues>(app->dialogs.image_effects_dialog);
}

// The controls that only mean something while automatic scrolling is on, and the two of them
// that only mean something while snapping is on as well.
void enable_effect_controls(WindowHandle dialog, uint8_t flags) {
    const bool scrolling = flags & EFFECT_AUTO_SCROLL;
    for (int id : {SNAP, PING_PONG, LOOPING, DELAY, DELAY_LABEL, MS_LABEL}) dialog_enable_item(dialog, id, scrolling);
    for (int id : {FRAMES, FRAMES_LABEL, FRAMES_RANGE})
        dialog_enable_item(dialog, id, scrolling && (flags & EFFECT_SNAP));
}

void toggle_flag(AppState* app, WindowHandle dialog, int control_id, uint8_t flag) {
    uint8_t& flags = values_of(app)->flags;
    flags = is_checked(dialog, control_id) ? flags | flag : flags & ~flag;
    enable_effect_controls(dialog, flags);
    refresh_image_effects(app);
}

void take_delay(AppState* app, WindowHandle dialog) {
    const std::optional<int64_t> typed = typed_int(dialog, DELAY);
    if (!typed) return;
    ImageEffectsValues* values = values_of(app);
    // A delay the record can hold as it is (131072, shown for a stored 100000) stays.
    values->delay = stored_effect_delay(*typed) == *typed ? uint32_t(*typed) : clamp_effect_delay(*typed);
    if (values->delay != *typed) {
        set_dialog_int(app, dialog, DELAY, values->delay, false);
        values->field_adjusted = true;
    }
}

void take_frames(AppState* app, WindowHandle dialog) {
    const std::optional<int64_t> typed = typed_int(dialog, FRAMES);
    if (!typed) return;
    ImageEffectsValues* values = values_of(app);
    values->frame_count = clamp_effect_frames(*typed);
    if (values->frame_count != *typed) {
        set_dialog_int(app, dialog, FRAMES, values->frame_count, false);
        values->field_adjusted = true;
    }
}

// Nor is a delay the record cannot hold as it is stored silently: the field shows what would be
// stored and the dialog stays open; OK again stores it.
bool delay_shown_as_stored(AppState* app, WindowHandle dialog, ImageEffectsValues* values) {
    const uint32_t stored = stored_effect_delay(values->delay);
    if (stored == values->delay) return true;
    values->delay = stored;
    set_dialog_int(app, dialog, DELAY, stored, false);
    return false;
}

void accept(AppState* app, WindowHandle dialog) {
    ImageEffectsValues* values = values_seen_for_ok<ImageEffectsValues>(app, dialog);
    // The delay is shown as stored by the same OK that shows a held field, not one OK later.
    ImageEffectsValues* shown = dialog_values<ImageEffectsValues>(dialog);
    const bool delay_seen = !shown || delay_shown_as_stored(app, dialog, shown);
    if (!values || !delay_seen) return;
    Document* doc = app->document.get();
    thumbnail_set_effects(doc, values->flags, values->frame_count, values->delay);
    redraw_thumbnail_if_shown(app);
    // Snapping changes the applet width.
    if (!app->applet_size_chosen) derive_applet_size(doc, &app->raster_cache);
    close_modeless_dialog(&app->dialogs.image_effects_dialog);
    history_record(app, "Image Effects");
}

}   // namespace

void open_image_effects(AppState* app) {
    if (app->dialogs.image_effects_dialog) {
        activate_window(app->dialogs.image_effects_dialog);
        return;
    }
    ImageEffectsValues values;
    Document* doc = app->document.get();
    if (doc->thumbnail)
        thumbnail_get_effects(doc, &values.flags, &values.frame_count, &values.delay);
    else
        thumbnail_reset(doc);   // a record without image, holding the defaults
    WindowHandle dialog = open_modeless_dialog<ImageEffectsValues, refresh_image_effects, image_effects_command>(
        app, &app->dialogs.image_effects_dialog, IMAGE_EFFECTS_TEMPLATE, values);
    if (!dialog) return;
    for (int field : {DELAY, FRAMES}) dialog_limit_text(dialog, field, NUMBER_FIELD_BYTES);
    enable_effect_controls(dialog, values.flags);
    refresh_image_effects(app);
}

void refresh_image_effects(AppState* app) {
    WindowHandle dialog = app->dialogs.image_effects_dialog;
    // What the user typed is taken first, so that a refresh never shows an older value over it.
    if (dialog) flush_notifications(app);
    const ImageEffectsValues* values = values_of(app);
    if (!values) return;
    set_check(dialog, LOOPING, values->flags & EFFECT_LOOP ? 1 : 0);
    set_check(dialog, PING_PONG, values->flags & EFFECT_LOOP ? 0 : 1);
    set_check(dialog, AUTOMATIC_SCROLLING, values->flags & EFFECT_AUTO_SCROLL ? 1 : 0);
    set_check(dialog, SNAP, values->flags & EFFECT_SNAP ? 1 : 0);
    set_dialog_int(app, dialog, DELAY, values->delay, false);
    set_dialog_int(app, dialog, FRAMES, values->frame_count, false);
}

void image_effects_command(AppState* app, int control_id) {
    WindowHandle dialog = app->dialogs.image_effects_dialog;
    if (!values_of(app)) return;
    uint8_t& flags = values_of(app)->flags;
    switch (control_id) {
    case ID_OK: accept(app, dialog); break;
    case ID_CANCEL: close_modeless_dialog(&app->dialogs.image_effects_dialog); break;
    case PING_PONG: flags &= uint8_t(~EFFECT_LOOP); break;
    case LOOPING: flags |= EFFECT_LOOP; break;
    case AUTOMATIC_SCROLLING: toggle_flag(app, dialog, AUTOMATIC_SCROLLING, EFFECT_AUTO_SCROLL); break;
    case SNAP: toggle_flag(app, dialog, SNAP, EFFECT_SNAP); break;
    case DELAY: take_delay(app, dialog); break;
    case FRAMES: take_frames(app, dialog); break;
    default: break;
    }
}
