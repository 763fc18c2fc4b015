#include "panels/transition_options.h"

#include "model/byte_order.h"
#include "model/document.h"
#include "panels/composite_panel.h"
#include "panels/modeless_dialog.h"
#include "panels/option_values.h"
#include "resources/dialogs/transition_options_ids.h"
#include "shell/history_steps.h"
#include "shell/project_change.h"

namespace {

using namespace transition_options_ids;

// What the dialog shows and OK stores, from its opening to its closing.
struct TransitionValues {
    uint32_t flags = 0;
    bool chosen = false;   // the user picked a transition: imports stop changing it
};

TransitionValues* values_of(AppState* app) {
    return dialog_values<TransitionValues>(app->dialogs.transition_options_dialog);
}

void accept(AppState* app) {
    begin_project_change(app);
    const TransitionValues* values = values_of(app);
    if (!values) return;
    Document* doc = app->document.get();
    // Only the transition bit is written: the file's other flags may have changed since the
    // dialog opened (an import meanwhile), and the save recomputes the rest.
    info_set_automatic_transition(doc, values->flags & INFO_AUTOMATIC_TRANSITION);
    app->transition_chosen = values->chosen ? 1 : 0;
    redraw_composite_if_shown(app);
    close_modeless_dialog(&app->dialogs.transition_options_dialog);
    history_record(app, "Transition Options");
}

void choose(TransitionValues* values, bool automatic) {
    // Note: only the transition bit is the user's choice; the other bits of a loaded file stay.
    values->flags = with_transition(values->flags, automatic);
    values->chosen = true;
}

}   // namespace

void open_transition_options(AppState* app) {
    if (app->dialogs.transition_options_dialog) {
        activate_window(app->dialogs.transition_options_dialog);
        return;
    }
    Document* doc = app->document.get();
    const TransitionValues values{.flags = load_be32(doc->info->image.data() + info_field::flags),
                                  .chosen = app->transition_chosen != 0};
    open_modeless_dialog<TransitionValues, refresh_transition_options, transition_options_command>(
        app, &app->dialogs.transition_options_dialog, TRANSITION_OPTIONS_TEMPLATE, values);
    refresh_transition_options(app);
}

void refresh_transition_options(AppState* app) {
    WindowHandle dialog = app->dialogs.transition_options_dialog;
    if (dialog) flush_notifications(app);
    const TransitionValues* values = values_of(app);
    if (!values) return;
    const bool automatic = values->flags & INFO_AUTOMATIC_TRANSITION;
    set_check(dialog, AUTOMATIC, automatic ? 1 : 0);
    set_check(dialog, MOUSE_CLICK, automatic ? 0 : 1);
}

void transition_options_command(AppState* app, int control_id) {
    TransitionValues* values = values_of(app);
    if (!values) return;
    switch (control_id) {
    case ID_OK: accept(app); break;
    case ID_CANCEL: close_modeless_dialog(&app->dialogs.transition_options_dialog); break;
    case MOUSE_CLICK: choose(values, false); break;
    case AUTOMATIC: choose(values, true); break;
    default: break;
    }
}
