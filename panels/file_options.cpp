/*
 * Edits the project's texts and applet size through a working copy that lives as long as the
 * dialog. Opening copies the values from the document, each field command updates the copy, and
 * only OK writes it back and records a history step. Cancel just closes, leaving the document
 * untouched.
 */
#include "panels/file_options.h"

#include <utility>

#include "model/document.h"
#include "panels/modeless_dialog.h"
#include "panels/option_values.h"
#include "resources/dialogs/file_options_ids.h"
#include "shell/history_steps.h"
#include "shell/project_change.h"

namespace {

using namespace file_options_ids;
constexpr int FILE_OPTIONS_TEMPLATE = 125;
constexpr int NUMBER_FIELD_BYTES = 20;

// What the dialog shows and OK stores, from its opening to its closing.
struct FileOptionsValues {
    // Indexed by control id minus FIRST_TEXT, so the text controls' ids must stay consecutive and
    // in this order.
    std::array<std::string, 4> texts;   // title, author, copyright, description; empty: absent
    AppletSize applet;
    bool size_typed = false;       // a side was typed: imports stop changing the applet size
    bool field_adjusted = false;   // a side was rewritten to what will be stored
};

// Callers must check for null, which means there are no working values to use.
FileOptionsValues* values_of(AppState* app) {
    return dialog_values<FileOptionsValues>(app->dialogs.file_options_dialog);
}

void take_text(FileOptionsValues* values, WindowHandle dialog, int control_id) {
    // The cut is made in bytes on the text read back, whatever limit the edit field itself
    // applies.
    const std::string text = cut_utf8(dialog_item_text(dialog, control_id), MAX_INFO_TEXT_BYTES);
    // An emptied field keeps the text it showed.
    if (!text.empty()) values->texts[size_t(control_id - FIRST_TEXT)] = text;
}

void take_side(AppState* app, FileOptionsValues* values, WindowHandle dialog, int control_id, uint16_t* side) {
    const std::optional<int64_t> typed = typed_int(dialog, control_id);
    if (!typed) return;
    // Compared before the value is held to its range, so retyping the size already held does not
    // count as a choice.
    if (*typed != *side) values->size_typed = true;
    *side = clamp_applet_side(*typed);
    if (*side != *typed) {
        set_dialog_int(app, dialog, control_id, *side, false);
        values->field_adjusted = true;
    }
}

void accept(AppState* app) {
    // Null stops the OK before anything is stored, and the dialog stays open.
    FileOptionsValues* values = values_seen_for_ok<FileOptionsValues>(app, app->dialogs.file_options_dialog);
    if (!values) return;
    Document* doc = app->document.get();
    store_info_texts(doc, values->texts);
    info_set_applet_size(doc, values->applet.width, values->applet.height);
    // Only ever set here, never cleared: confirming with untouched sides leaves an earlier choice
    // in force. While it is set, follow_pictures no longer derives the size from the first frame
    // or thumbnail.
    if (values->size_typed) app->applet_size_chosen = 1;
    // The working values are not used past this point; the history step comes after both texts and
    // size are in the document.
    close_modeless_dialog(&app->dialogs.file_options_dialog);
    history_record(app, "File Options");
}

}   // namespace

// An already open dialog is only activated, so its unsaved edits survive a second call.
void open_file_options(AppState* app) {
    if (app->dialogs.file_options_dialog) {
        activate_window(app->dialogs.file_options_dialog);
        return;
    }
    const Document* doc = app->document.get();
    FileOptionsValues values{.texts = info_texts(doc), .applet = info_applet_size(doc)};
    WindowHandle dialog = open_modeless_dialog<FileOptionsValues, refresh_file_options, file_options_command>(
        app, &app->dialogs.file_options_dialog, FILE_OPTIONS_TEMPLATE, std::move(values));
    if (!dialog) return;
    for (int field = FIRST_TEXT; field <= LAST_TEXT; ++field)
        dialog_limit_text(dialog, field, int(MAX_INFO_TEXT_BYTES));
    for (int field : {APPLET_WIDTH, APPLET_HEIGHT}) dialog_limit_text(dialog, field, NUMBER_FIELD_BYTES);
    // The fields get their first contents here, by the same path as later refreshes.
    refresh_file_options(app);
}

void refresh_file_options(AppState* app) {
    WindowHandle dialog = app->dialogs.file_options_dialog;
    // What the user typed is taken first, so that a refresh never shows an older value over it.
    if (dialog) flush_notifications(app);
    // Fetched after the flush, so the fields are filled from what the flushed commands stored. The
    // document is not read again.
    const FileOptionsValues* values = values_of(app);
    if (!values) return;
    set_dialog_int(app, dialog, APPLET_WIDTH, values->applet.width, false);
    set_dialog_int(app, dialog, APPLET_HEIGHT, values->applet.height, false);
    for (int field = FIRST_TEXT; field <= LAST_TEXT; ++field)
        set_dialog_text(app, dialog, field, values->texts[size_t(field - FIRST_TEXT)]);
}

void file_options_command(AppState* app, int control_id) {
    WindowHandle dialog = app->dialogs.file_options_dialog;
    FileOptionsValues* values = values_of(app);
    if (!values) return;
    switch (control_id) {
    case ID_OK: accept(app); break;
    case ID_CANCEL: close_modeless_dialog(&app->dialogs.file_options_dialog); break;
    case APPLET_WIDTH: take_side(app, values, dialog, APPLET_WIDTH, &values->applet.width); break;
    case APPLET_HEIGHT: take_side(app, values, dialog, APPLET_HEIGHT, &values->applet.height); break;
    default:
        // Ids outside the text range are ignored, which also keeps the index in take_text from
        // going below zero.
        if (control_id >= FIRST_TEXT && control_id <= LAST_TEXT) take_text(values, dialog, control_id);
        break;
    }
}
