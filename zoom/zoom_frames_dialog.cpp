// "Enter Zoom Frames": the settings of one zoom rectangle.
#include <algorithm>

#include "panels/option_values.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/dialog_plumbing.h"
#include "zoom/zoom_dialogs.h"
#include "zoom/zoom_plan.h"

namespace {

enum Control : int { FRAMES = 1059, LINEAR = 1060, GEOMETRIC = 1061, TRIGONOMETRIC = 1062, LEVEL = 1063 };
constexpr int NUMBER_FIELD_BYTES = 10;

// The dialog's working values, reached through the dialog's window data while it is open.
struct FramesValues {
    uint16_t frames = 1;
    uint8_t progression = ZOOM_TRIGONOMETRIC;
    uint8_t level = 75;
};

FramesValues* values_of(WindowHandle dialog) { return reinterpret_cast<FramesValues*>(window_data(dialog)); }

void show_values(AppState* app, WindowHandle dialog) {
    // What the user typed is taken first, so that a repaint never shows an older value over it.
    flush_notifications(app);
    const FramesValues* values = values_of(dialog);
    if (!values) return;
    set_dialog_int(app, dialog, FRAMES, values->frames, true);
    set_dialog_int(app, dialog, LEVEL, values->level, true);
    for (int id : {LINEAR, GEOMETRIC, TRIGONOMETRIC}) set_check(dialog, id, id - LINEAR == values->progression);
}

// A typed field held to its range; the corrected value goes back into the field when it differs.
template <typename Clamp>
void check_field(AppState* app, WindowHandle dialog, int id, Clamp clamp, auto* stored) {
    const std::optional<int64_t> typed = parse_typed_int(dialog_item_text(dialog, id));
    if (!typed) return;
    *stored = clamp(*typed);
    if (*stored != *typed) set_dialog_int(app, dialog, id, *stored, true);
}

intptr_t zoom_frames_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
    AppState* app = g_app;
    if (!app) return 0;
    switch (message) {
    case MSG_INIT_DIALOG:
        app->dialogs.zoom_frames_dialog = dialog;
        set_window_data(dialog, lparam);
        for (int field : {FRAMES, LEVEL}) dialog_limit_text(dialog, field, NUMBER_FIELD_BYTES);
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

void zoom_frames_command(AppState* app, int control_id) {
    WindowHandle dialog = app->dialogs.zoom_frames_dialog;
    FramesValues* values = dialog ? values_of(dialog) : nullptr;
    if (!values) return;
    switch (control_id) {
    case FRAMES: check_field(app, dialog, FRAMES, zoom_clamp_frames, &values->frames); break;
    case LEVEL: check_field(app, dialog, LEVEL, zoom_clamp_level, &values->level); break;
    case LINEAR:
    case GEOMETRIC:
    case TRIGONOMETRIC: values->progression = uint8_t(control_id - LINEAR); break;
    default: end_modal_dialog(app, &app->dialogs.zoom_frames_dialog, control_id); break;
    }
}
