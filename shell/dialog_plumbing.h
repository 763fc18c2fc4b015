#pragma once
// Helpers shared by the tool's dialogs: the deferral queue that hands edit-field changes to a
// dialog's handler once the user has paused typing, setters whose own change notifications are
// taken at once, check box and enabling wrappers, and the two message boxes.
#include <cstdint>
#include <string>

#include "shell/app_state.h"

constexpr const char* PRODUCT_CAPTION = "Qor Varnelio";

// 0, or 1 when the queue is full and the pair is dropped. A change the tool makes itself is
// routed at once instead.
int queue_dialog_notification(AppState* app, WindowHandle dialog, int control_id);
// Every 100 ms tick: routes the waiting pairs once more than 500 ms passed since the last
// change. 1 when it flushed.
int flush_due_notifications(AppState* app);
// Routes every waiting pair now (each dialog's OK does this first). Returns 1.
int flush_notifications(AppState* app);
// Hands one notification to the handler of the open dialog it came from; a pair whose dialog
// has closed is dropped.
void route_dialog_notification(AppState* app, WindowHandle dialog, int control_id);

// A dialog's MSG_COMMAND: an edit field's change waits in the deferral queue, every other
// notification reaches `command` at once.
void dispatch_dialog_command(AppState* app, WindowHandle dialog, uintptr_t wparam, void (*command)(AppState*, int));

// OK or Cancel in a modal dialog whose handle `*slot` holds: OK takes the fields' pending changes
// first and ends the dialog with `ok_value`, Cancel ends it with 0, and the slot is cleared
// either way. False, doing nothing, for any other control.
bool end_modal_dialog(AppState* app, WindowHandle* slot, int control_id, intptr_t ok_value = 1);

// Setters: the control's own change notification is taken into the dialog's state at once, as
// the app's queue is told that the tool itself is writing.
void set_dialog_int(AppState* app, WindowHandle dialog, int control_id, int64_t value, bool is_signed);
void set_dialog_text(AppState* app, WindowHandle dialog, int control_id, const std::string& text);
void set_check(WindowHandle dialog, int control_id, int state);
// 1 when the button's check mark is set, else 0.
int is_checked(WindowHandle dialog, int control_id);
void enable_item(WindowHandle dialog, int control_id);
void disable_item(WindowHandle dialog, int control_id);

// Owned by the pane's window (none without a pane), caption "Qor Varnelio". ask_yes_no returns
// the answer (ANSWER_YES or ANSWER_NO of platform/common_dialogs.h).
int ask_yes_no(Pane* pane, const std::string& text);
void show_message(Pane* pane, const std::string& text);
