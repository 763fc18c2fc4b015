// "Enter Zoom Frames": the settings of one zoom rectangle.
#include <algorithm>
#include <string>

#include "panels/option_values.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/dialogs/zoom_frames_ids.h"
#include "shell/dialog_plumbing.h"
#include "zoom/zoom_dialogs.h"
#include "zoom/zoom_plan.h"

namespace {

constexpr int NUMBER_FIELD_BYTES = 10;

// The dialog's working values, reached through the dialog's window data while it is open.
struct FramesValues {
    uint16_t frames = 1;
    uint8_t progression = ZOOM_TRIGONOMETRIC;
    uint8_t level = 75;
    // A typed number was held to its range where the user has not seen it yet (typed just before OK).
    bool held_unseen = false;
};

// Each number field with its note and its range.
struct NumberField {
    int field, note;
    int64_t lowest, highest;
    int64_t held(int64_t typed) const { return std::clamp(typed, lowest, highest); }
};
constexpr NumberField FRAMES_FIELD{zoom_frames_ids::FIELD, zoom_frames_ids::FIELD_NOTE, 1, ZOOM_MAX_FRAMES};
constexpr NumberField LEVEL_FIELD{zoom_frames_ids::LEVEL_FIELD, zoom_frames_ids::LEVEL_NOTE, ZOOM_MIN_LEVEL,
                                  ZOOM_MAX_LEVEL};

FramesValues* values_of(WindowHandle dialog) { return reinterpret_cast<FramesValues*>(window_data(dialog)); }

int64_t stored_value(const FramesValues& values, const NumberField& f) {
    return f.field == zoom_frames_ids::FIELD ? values.frames : values.level;
}

std::string range_text(const NumberField& f) { return std::to_string(f.lowest) + "\u2013" + std::to_string(f.highest); }

// The note beside a field: its range, and what a number outside it was held to.
void write_note(WindowHandle dialog, const NumberField& f, const int64_t* held_to = nullptr) {
    const std::string range = range_text(f);
    dialog_set_item_text(dialog, f.note, held_to ? "held to " + std::to_string(*held_to) + " (" + range + ")" : range);
}

void show_values(AppState* app, WindowHandle dialog) {
    // What the user typed is taken first, so that a repaint never shows an older value over it.
    flush_notifications(app);
    const FramesValues* values = values_of(dialog);
    if (!values) return;
    for (const NumberField& f : {FRAMES_FIELD, LEVEL_FIELD})
        set_dialog_int(app, dialog, f.field, stored_value(*values, f), true);
    for (int id : {zoom_frames_ids::LINEAR, zoom_frames_ids::GEOMETRIC, zoom_frames_ids::TRIGONOMETRIC})
        set_check(dialog, id, id - zoom_frames_ids::LINEAR == values->progression);
}

// A typed field held to its range: the corrected value goes back into the field and the note
// says so, so that no correction is silent.
void check_field(AppState* app, WindowHandle dialog, FramesValues* values, const NumberField& f) {
    const std::optional<int64_t> typed = parse_typed_int(dialog_item_text(dialog, f.field));
    if (!typed) return;
    const int64_t held = f.held(*typed);
    if (f.field == zoom_frames_ids::FIELD)
        values->frames = uint16_t(held);
    else
        values->level = uint8_t(held);
    if (held == *typed) {
        write_note(dialog, f);
        return;
    }
    // The field first: writing it comes back here at once with a number in range.
    set_dialog_int(app, dialog, f.field, held, true);
    values->held_unseen = true;
    write_note(dialog, f, &held);
}

// OK takes what was typed; when that had to be held to a range, or does not read as a number, the
// fields show what would be stored and the dialog waits for a second OK.
bool fields_show_stored(AppState* app, WindowHandle dialog, FramesValues* values) {
    values->held_unseen = false;
    flush_notifications(app);
    bool shown = !values->held_unseen;
    for (const NumberField& f : {FRAMES_FIELD, LEVEL_FIELD}) {
        const int64_t stored = stored_value(*values, f);
        if (parse_typed_int(dialog_item_text(dialog, f.field)) == stored) continue;
        set_dialog_int(app, dialog, f.field, stored, true);
        shown = false;
    }
    return shown;
}

intptr_t zoom_frames_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
    AppState* app = g_app;
    if (!app) return 0;
    switch (message) {
    case MSG_INIT_DIALOG:
        app->dialogs.zoom_frames_dialog = dialog;
        set_window_data(dialog, lparam);
        for (const NumberField& f : {FRAMES_FIELD, LEVEL_FIELD}) {
            dialog_limit_text(dialog, f.field, NUMBER_FIELD_BYTES);
            write_note(dialog, f);
        }
        show_values(app, dialog);
        return 1;
    case MSG_PAINT: show_values(app, dialog); return 1;
    case MSG_COMMAND: dispatch_dialog_command(app, dialog, wparam, zoom_frames_command); return 1;
    default: return 0;
    }
}

}   // namespace

ZoomFramesAnswer ask_zoom_frames(AppState* app, unsigned frames, unsigned progression, unsigned level) {
    FramesValues values{zoom_clamp_frames(frames), uint8_t(std::min(progression, unsigned(ZOOM_TRIGONOMETRIC))),
                        zoom_clamp_level(level)};
    const Pane* editor = pane_of(app, PANE_ZOOM);
    const intptr_t result = dialog_run_modal(ZOOM_FRAMES_TEMPLATE, editor ? editor->window : nullptr,
                                             zoom_frames_procedure, reinterpret_cast<intptr_t>(&values));
    app->dialogs.zoom_frames_dialog = nullptr;
    if (result != 1) return {};
    return {true, values.frames, values.progression, values.level};
}

bool route_zoom_frames(AppState* app, WindowHandle dialog, int control_id) {
    if (!dialog || dialog != app->dialogs.zoom_frames_dialog) return false;
    zoom_frames_command(app, control_id);
    return true;
}

void zoom_frames_command(AppState* app, int control_id) {
    WindowHandle dialog = app->dialogs.zoom_frames_dialog;
    FramesValues* values = dialog ? values_of(dialog) : nullptr;
    if (!values) return;
    switch (control_id) {
    case zoom_frames_ids::FIELD: check_field(app, dialog, values, FRAMES_FIELD); break;
    case zoom_frames_ids::LEVEL_FIELD: check_field(app, dialog, values, LEVEL_FIELD); break;
    case zoom_frames_ids::LINEAR:
    case zoom_frames_ids::GEOMETRIC:
    case zoom_frames_ids::TRIGONOMETRIC: values->progression = uint8_t(control_id - zoom_frames_ids::LINEAR); break;
    case ID_OK:
        if (fields_show_stored(app, dialog, values)) end_modal_dialog(app, &app->dialogs.zoom_frames_dialog, ID_OK);
        break;
    default: end_modal_dialog(app, &app->dialogs.zoom_frames_dialog, control_id); break;
    }
}
