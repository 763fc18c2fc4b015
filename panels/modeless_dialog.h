#pragma once
// What the tool's modeless option dialogs share: a procedure that shows the working values on
// every paint, hands edit-field changes to the deferral queue and runs every other control at
// once, and the closing that forgets the window.
#include <optional>
#include <utility>

#include "panels/option_values.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/dialog_plumbing.h"

template <void (*Refresh)(AppState*), void (*Command)(AppState*, int)>
intptr_t modeless_dialog_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t) {
    AppState* app = g_app;
    if (!app) return 0;
    switch (message) {
    case MSG_INIT_DIALOG: return 1;
    case MSG_PAINT: Refresh(app); return 1;
    case MSG_COMMAND: dispatch_dialog_command(app, dialog, wparam, Command); return 1;
    default: return 0;
    }
}

// Destroys the dialog whose window the slot holds and clears the slot first, so that nothing
// reached while it goes finds it open.
inline void close_modeless_dialog(WindowHandle* slot) {
    if (WindowHandle dialog = std::exchange(*slot, nullptr)) destroy_window(dialog);
}

// The value typed into an edit field as a number; none for text that is not one.
inline std::optional<int64_t> typed_int(WindowHandle dialog, int control_id) {
    return parse_typed_int(dialog_item_text(dialog, control_id));
}
