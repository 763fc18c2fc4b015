#include "panels/transition_options.h"

#include "model/byte_order.h"
#include "model/document.h"
#include "panels/composite_panel.h"
#include "panels/modeless_dialog.h"
#include "panels/option_values.h"
#include "shell/commands.h"
#include "shell/history_steps.h"

namespace {

enum Control : int { MOUSE_CLICK = 1009, AUTOMATIC = 1010 };

void accept(AppState* app) {
    accept_open_hotlink_editor(app);   // its OK would otherwise install a copy from before this change
    flush_notifications(app);
    Document* doc = app->document.get();
    if (!doc->info) info_reset(doc);
    const PresentationOptionsState& values = app->presentation_options;
    // Only the transition bit is written: the file's other flags may have changed since the
    // dialog opened (an import meanwhile), and the save recomputes the rest.
    info_set_automatic_transition(doc, values.transition_flags & INFO_AUTOMATIC_TRANSITION);
    app->transition_chosen = values.transition_chosen;
    redraw_composite_if_shown(app);
    close_modeless_dialog(&app->dialogs.transition_options_dialog);
    history_record(app, "Transition Options");
}

void choose(AppState* app, bool automatic) {
    PresentationOptionsState& values = app->presentation_options;
    // Note: only the transition bit is the user's choice; the other bits of a loaded file stay.
    values.transition_flags = with_transition(values.transition_flags, automatic);
    values.transition_chosen = 1;
}

}   // namespace

void open_transition_options(AppState* app) {
    if (app->dialogs.transition_options_dialog) return;
    PresentationOptionsState& values = app->presentation_options;
    values.transition_flags = 0;
    values.transition_chosen = app->transition_chosen;
    Document* doc = app->document.get();
    if (doc->info)
        values.transition_flags = load_be32(doc->info->image.data() + info_field::flags);
    else
        info_reset(doc);
    Pane* main = pane_of(app, PANE_MAIN);
    app->dialogs.transition_options_dialog =
        dialog_create(TRANSITION_OPTIONS_TEMPLATE, main ? main->window : nullptr,
                      modeless_dialog_procedure<refresh_transition_options, transition_options_command>, 0);
    refresh_transition_options(app);
}

void refresh_transition_options(AppState* app) {
    WindowHandle dialog = app->dialogs.transition_options_dialog;
    if (!dialog) return;
    flush_notifications(app);
    const bool automatic = app->presentation_options.transition_flags & INFO_AUTOMATIC_TRANSITION;
    set_check(dialog, AUTOMATIC, automatic ? 1 : 0);
    set_check(dialog, MOUSE_CLICK, automatic ? 0 : 1);
}

void transition_options_command(AppState* app, int control_id) {
    if (!app->dialogs.transition_options_dialog) return;
    switch (control_id) {
    case ID_OK: accept(app); break;
    case ID_CANCEL: close_modeless_dialog(&app->dialogs.transition_options_dialog); break;
    case MOUSE_CLICK: choose(app, false); break;
    case AUTOMATIC: choose(app, true); break;
    default: break;
    }
}
