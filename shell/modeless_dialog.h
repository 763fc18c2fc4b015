#pragma once
// The tool's modeless dialogs: a procedure that shows the working values on every paint, hands
// edit-field changes to the deferral queue and runs every other control at once, and working
// values that live on the dialog's window, made when it opens and freed when the window goes,
// however it goes (OK, Cancel, the close box, New or Open, the end of the tool).
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/dialog_plumbing.h"

// The working values of the open dialog; null while it is closed.
template <typename Values>
Values* dialog_values(WindowHandle dialog) {
    return dialog ? reinterpret_cast<Values*>(window_data(dialog)) : nullptr;
}

template <typename Values, void (*Refresh)(AppState*), void (*Command)(AppState*, int)>
intptr_t modeless_dialog_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t) {
    // The values go with the window, also when the tool is shutting down and the state is gone.
    if (message == MSG_DESTROY) {
        delete dialog_values<Values>(dialog);
        set_window_data(dialog, 0);
        return 0;
    }
    AppState* app = g_app;
    if (!app) return 0;
    switch (message) {
    case MSG_INIT_DIALOG: return 1;
    case MSG_PAINT: Refresh(app); return 1;
    case MSG_COMMAND: dispatch_dialog_command(app, dialog, wparam, Command); return 1;
    default: return 0;
    }
}

// Takes note of a dialog slot whose dialog must close when another project comes.
inline void note_project_dialog(AppState* app, WindowHandle* slot) {
    if (std::ranges::find(app->project_dialogs, slot) == app->project_dialogs.end())
        app->project_dialogs.push_back(slot);
}

// Opens the dialog of `template_id` owned by the main window with `values` on its window, into
// `*slot`; the slot stays empty when the dialog cannot be made.
template <typename Values, void (*Refresh)(AppState*), void (*Command)(AppState*, int)>
WindowHandle open_modeless_dialog(AppState* app, WindowHandle* slot, int template_id, Values values) {
    Pane* main = pane_of(app, PANE_MAIN);
    auto owned = std::make_unique<Values>(std::move(values));
    WindowHandle dialog = dialog_create(template_id, main ? main->window : nullptr,
                                        modeless_dialog_procedure<Values, Refresh, Command>, 0);
    if (dialog) set_window_data(dialog, reinterpret_cast<intptr_t>(owned.release()));
    *slot = dialog;
    note_project_dialog(app, slot);
    return dialog;
}

// Destroys the dialog whose window the slot holds and clears the slot first, so that nothing
// reached while it goes finds it open.
inline void close_modeless_dialog(WindowHandle* slot) {
    if (WindowHandle dialog = std::exchange(*slot, nullptr)) destroy_window(dialog);
}
