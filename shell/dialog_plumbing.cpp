/*
 * Holds back edit-field changes as pairs of dialog and control in the app's one DialogQueue, then
 * hands them to the handler of the dialog they came from. Pairs enter through
 * dispatch_dialog_command and leave through route_all, run either by the tick once typing has
 * paused or by OK before its dialog ends. The setters raise a flag on the same queue, so changes
 * the tool makes itself skip the wait. Routing goes by the handles in app->dialogs, so a pair must
 * be routed while its dialog's slot is still filled.
 */
#include "shell/dialog_plumbing.h"

#include <utility>

#include "platform/clock.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"

namespace {

constexpr uint32_t TYPING_PAUSE_MS = 500;

void route_all(AppState* app) {
    DialogQueue& q = app->dialog_queue;
    // Re-read the count at each step: a handler may queue further pairs.
    for (int32_t i = 0; i < q.pending_count; ++i)
        route_dialog_notification(app, q.pending_dialogs[size_t(i)], q.pending_ids[size_t(i)]);
    q.pending_count = 0;
    q.last_change_time = clock_milliseconds();
}

// Marks the tool's own control changes on the queue they would otherwise wait in, for the
// duration of one call.
class ProgrammaticUpdate {
public:
    explicit ProgrammaticUpdate(AppState* app) : queue_(app ? &app->dialog_queue : nullptr) {
        if (!queue_) return;
        // The old value is kept because updates can nest: a handler run by one setter may call
        // another, and the inner one must leave the flag raised for the rest of the outer call.
        previous_ = queue_->programmatic_update;
        queue_->programmatic_update = true;
    }
    ~ProgrammaticUpdate() {
        if (queue_) queue_->programmatic_update = previous_;
    }
    ProgrammaticUpdate(const ProgrammaticUpdate&) = delete;
    ProgrammaticUpdate& operator=(const ProgrammaticUpdate&) = delete;

private:
    DialogQueue* queue_;
    bool previous_ = false;
};

}   // namespace

void dispatch_dialog_command(AppState* app, WindowHandle dialog, uintptr_t wparam, void (*command)(AppState*, int)) {
    // The low half of wparam is the control id, the high half the notification code.
    const int id = int(param_low(wparam));
    if (param_high(wparam) == NOTIFY_EDIT_CHANGE)
        queue_dialog_notification(app, dialog, id);
    else
        command(app, id);
}

bool end_modal_dialog(AppState* app, WindowHandle* slot, int control_id, intptr_t ok_value) {
    if (control_id != ID_OK && control_id != ID_CANCEL) return false;
    // Flushed before the slot is cleared: route_dialog_notification finds the handler by the
    // handle in that slot.
    if (control_id == ID_OK) flush_notifications(app);
    WindowHandle dialog = std::exchange(*slot, nullptr);
    dialog_end(dialog, control_id == ID_OK ? ok_value : 0);
    return true;
}

int queue_dialog_notification(AppState* app, WindowHandle dialog, int control_id) {
    DialogQueue& q = app->dialog_queue;
    if (q.programmatic_update) {
        route_dialog_notification(app, dialog, control_id);
        return 0;
    }
    // Restarted even for a pair that is already waiting, so steady typing in one field keeps
    // putting the flush off.
    q.last_change_time = clock_milliseconds();
    for (int32_t i = 0; i < q.pending_count; ++i)
        if (q.pending_ids[size_t(i)] == control_id && q.pending_dialogs[size_t(i)] == dialog) return 0;
    q.pending_ids[size_t(q.pending_count)] = control_id;
    q.pending_dialogs[size_t(q.pending_count)] = dialog;
    // With 149 pairs waiting, the new one goes into slot 149, the last of the 150, and the count
    // stays, so route_all never reaches it.
    if (q.pending_count >= DialogQueue::max_waiting) return 1;
    ++q.pending_count;
    return 0;
}

int flush_due_notifications(AppState* app) {
    DialogQueue& q = app->dialog_queue;
    // A handler that shows a message box lets further ticks in while route_all is still running;
    // they turn back here.
    if (q.flush_running) return 0;
    q.flush_running = true;
    // A pause of exactly 500 ms still waits; 501 ms flushes.
    if (clock_milliseconds() - q.last_change_time <= TYPING_PAUSE_MS) {
        q.flush_running = false;
        return 0;
    }
    route_all(app);
    q.flush_running = false;
    return 1;
}

int flush_notifications(AppState* app) {
    route_all(app);
    return 1;
}

void route_dialog_notification(AppState* app, WindowHandle dialog, int control_id) {
    // Closed dialogs have null slots, so a null handle would match the first of them.
    if (!dialog) return;
    const ToolOperations& ops = app->ops;
    const struct {
        WindowHandle open;
        DialogHandler handler;
    } routes[] = {
        {app->dialogs.add_frames_dialog, ops.add_frames_command},
        {app->dialogs.animation_options_dialog, ops.animation_options_command},
        {app->dialogs.file_options_dialog, ops.file_options_command},
        {app->dialogs.image_effects_dialog, ops.image_effects_command},
        {app->dialogs.transition_options_dialog, ops.transition_options_command},
    };
    // The first slot holding this dialog settles the matter, even when its handler is null;
    // ops.dialog_routes are asked in turn only for dialogs outside the table, until one returns
    // true.
    for (const auto& route : routes) {
        if (route.open != dialog) continue;
        if (route.handler) route.handler(app, control_id);
        return;
    }
    for (DialogRoute route : ops.dialog_routes)
        if (route && route(app, dialog, control_id)) return;
}

void set_dialog_int(AppState* app, WindowHandle dialog, int control_id, int64_t value, bool is_signed) {
    ProgrammaticUpdate marked(app);
    dialog_set_item_int(dialog, control_id, value, is_signed);
    dialog_redraw_item(dialog, control_id);
}

void set_dialog_text(AppState* app, WindowHandle dialog, int control_id, const std::string& text) {
    ProgrammaticUpdate marked(app);
    dialog_set_item_text(dialog, control_id, text);
    dialog_redraw_item(dialog, control_id);
}

// Needs no mark on the queue: only edit-field changes are ever held back.
void set_check(WindowHandle dialog, int control_id, int state) { dialog_check_button(dialog, control_id, state != 0); }

int is_checked(WindowHandle dialog, int control_id) { return dialog_button_checked(dialog, control_id) ? 1 : 0; }

void enable_item(WindowHandle dialog, int control_id) { dialog_enable_item(dialog, control_id, true); }

void disable_item(WindowHandle dialog, int control_id) { dialog_enable_item(dialog, control_id, false); }

int ask_yes_no(Pane* pane, const std::string& text) {
    return message_box(pane ? pane->window : nullptr, text, PRODUCT_CAPTION, MESSAGE_BOX_YES_NO);
}

void show_message(Pane* pane, const std::string& text) {
    message_box(pane ? pane->window : nullptr, text, PRODUCT_CAPTION, MESSAGE_BOX_OK);
}
