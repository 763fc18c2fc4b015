#include "panels/file_options.h"

#include "model/byte_order.h"
#include "model/document.h"
#include "panels/modeless_dialog.h"
#include "panels/option_values.h"
#include "shell/commands.h"
#include "shell/history_steps.h"

namespace {

enum Control : int {
    FIRST_TEXT = 1011,   // title, author, copyright, description: 1011..1014
    LAST_TEXT = 1014,
    APPLET_WIDTH = 1015,
    APPLET_HEIGHT = 1016,
};
constexpr int NUMBER_FIELD_BYTES = 20;

void take_text(AppState* app, WindowHandle dialog, int control_id) {
    const std::string text = cut_utf8(dialog_item_text(dialog, control_id), MAX_INFO_TEXT_BYTES);
    // An emptied field keeps the text it showed.
    if (!text.empty()) app->presentation_options.file_texts[size_t(control_id - FIRST_TEXT)] = text;
}

void take_side(AppState* app, WindowHandle dialog, int control_id, uint16_t* side, bool* changed) {
    const std::optional<int64_t> typed = typed_int(dialog, control_id);
    if (!typed) return;
    if (*typed != *side) *changed = true;
    *side = clamp_applet_side(*typed);
    if (*side != *typed) set_dialog_int(app, dialog, control_id, *side, false);
}

void close_file_options(AppState* app) {
    app->presentation_options.file_texts = {};
    close_modeless_dialog(&app->dialogs.file_options_dialog);
}

void accept(AppState* app) {
    accept_open_hotlink_editor(app);   // its OK would otherwise install a copy from before this change
    flush_notifications(app);
    const PresentationOptionsState& values = app->presentation_options;
    Document* doc = app->document.get();
    store_info_texts(doc, values.file_texts);
    info_set_applet_size(doc, values.applet_width, values.applet_height);
    if (values.width_changed || values.height_changed) app->applet_size_chosen = 1;
    close_file_options(app);
    history_record(app, "File Options");
}

}   // namespace

intptr_t file_options_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
    return modeless_dialog_procedure<refresh_file_options, file_options_command>(dialog, message, wparam, lparam);
}

void load_file_options(AppState* app) {
    Document* doc = app->document.get();
    if (!doc->info) info_reset(doc);
    PresentationOptionsState& values = app->presentation_options;
    values.file_texts = info_texts(doc);
    values.applet_width = load_be16(doc->info->image.data() + info_field::applet_width);
    values.applet_height = load_be16(doc->info->image.data() + info_field::applet_height);
    values.width_changed = values.height_changed = false;
    if (WindowHandle dialog = app->dialogs.file_options_dialog) {
        for (int field = FIRST_TEXT; field <= LAST_TEXT; ++field)
            dialog_limit_text(dialog, field, int(MAX_INFO_TEXT_BYTES));
        for (int field : {APPLET_WIDTH, APPLET_HEIGHT}) dialog_limit_text(dialog, field, NUMBER_FIELD_BYTES);
    }
    refresh_file_options(app);
}

void refresh_file_options(AppState* app) {
    WindowHandle dialog = app->dialogs.file_options_dialog;
    if (!dialog) return;
    flush_notifications(app);
    const PresentationOptionsState& values = app->presentation_options;
    set_dialog_int(app, dialog, APPLET_WIDTH, values.applet_width, false);
    set_dialog_int(app, dialog, APPLET_HEIGHT, values.applet_height, false);
    for (int field = FIRST_TEXT; field <= LAST_TEXT; ++field)
        set_dialog_text(app, dialog, field, values.file_texts[size_t(field - FIRST_TEXT)]);
}

void file_options_command(AppState* app, int control_id) {
    if (!app->dialogs.file_options_dialog) return;
    WindowHandle dialog = app->dialogs.file_options_dialog;
    PresentationOptionsState& values = app->presentation_options;
    switch (control_id) {
    case ID_OK: accept(app); break;
    case ID_CANCEL: close_file_options(app); break;
    case APPLET_WIDTH: take_side(app, dialog, APPLET_WIDTH, &values.applet_width, &values.width_changed); break;
    case APPLET_HEIGHT: take_side(app, dialog, APPLET_HEIGHT, &values.applet_height, &values.height_changed); break;
    default:
        if (control_id >= FIRST_TEXT && control_id <= LAST_TEXT) take_text(app, dialog, control_id);
        break;
    }
}
