/*
 * Runs the modeless dialog that edits one hotlink's action in the editor's working copy. Opening
 * fills HotlinkPropertiesState from the selected hotlink, and the controls then write to that
 * state; typed text arrives through queued notifications, which are flushed before the state is
 * used or its action switched. OK writes the state to the hotlink it was filled for and copies it
 * to the chosen frames, while Cancel deletes a hotlink that was just drawn. Closing by itself
 * stores nothing.
 */
#include "hotlink/hotlink_properties.h"

#include <utility>

#include "hotlink/hotlink_edit.h"
#include "hotlink/hotlink_editor.h"
#include "model/status.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/dialogs/hotlink_properties_ids.h"
#include "shell/dialog_plumbing.h"
#include "shell/modeless_dialog.h"

namespace {

// Applied twice: as the typing limit of the fields and as a cut when their text is read.
constexpr int TEXT_FIELD_BYTES = 255;

// Each action has its own text, so switching back and forth loses nothing. The reference depends
// on link_action at the time of the call and must be fetched again after a switch.
std::string& action_text(HotlinkPropertiesState& values) {
    switch (values.link_action) {
    case ACTION_PLAY_AUDIO: return values.audio_text;
    case ACTION_LINK_HTML: return values.url_text;
    default: return values.file_text;
    }
}

std::string target_hint(uint8_t action) {
    switch (action) {
    case ACTION_PLAY_AUDIO: return "(such as \"wave.zpk\")";
    case ACTION_LINK_HTML: return std::string("(such as \"") + EXAMPLE_URL + "\")";
    default: return "(such as \"new.zpk\")";
    }
}

// The target frame belongs to links only; the hint and the Target text follow the action.
void show_action(AppState* app, WindowHandle dialog) {
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    const bool link = values.link_action == ACTION_LINK_HTML;
    for (int id : {hotlink_properties_ids::TARGET_FRAME_LABEL, hotlink_properties_ids::TARGET_FRAME_HINT,
                   hotlink_properties_ids::TARGET_FRAME})
        dialog_enable_item(dialog, id, link);
    dialog_set_item_text(dialog, hotlink_properties_ids::TARGET_HINT, target_hint(values.link_action));
}

void choose_action(AppState* app, WindowHandle dialog, uint8_t action) {
    // Text typed just before the switch belongs to the action it was typed for.
    flush_notifications(app);
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    // From here action_text picks the new action's text, so the Target field below shows what was
    // last typed or stored for it.
    values.link_action = action;
    show_action(app, dialog);
    set_dialog_text(app, dialog, hotlink_properties_ids::TARGET, action_text(values));
}

void choose_copy(AppState* app, WindowHandle dialog, int control_id) {
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    // The order must follow the control ids counted from COPY_COLUMN, whose own id gives index 0.
    bool* flags[] = {&values.copy_to_column, &values.copy_to_row, &values.copy_to_all};
    bool* chosen = flags[control_id - hotlink_properties_ids::COPY_COLUMN];
    *chosen = is_checked(dialog, control_id) != 0;
    // Checking one choice clears the other two, so at most one flag is set; unchecking leaves
    // none.
    if (*chosen)
        for (bool* other : flags)
            if (other != chosen) *other = false;
}

void take_target_frame(AppState* app, WindowHandle dialog) {
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    values.target_frame_text =
        dialog_item_text(dialog, hotlink_properties_ids::TARGET_FRAME).substr(0, TEXT_FIELD_BYTES);
    // An emptied field falls back to the new page value, in the state and on screen alike, so both
    // keep agreeing.
    if (!values.target_frame_text.empty()) return;
    values.target_frame_text = HOTLINK_NEW_PAGE;
    dialog_set_item_text(dialog, hotlink_properties_ids::TARGET_FRAME, HOTLINK_NEW_PAGE);
}

HotlinkCopy chosen_copy(const HotlinkPropertiesState& values) {
    // The order settles which choice wins if several flags were set, though choose_copy keeps it
    // to one.
    if (values.copy_to_all) return HOTLINK_COPY_ALL;
    if (values.copy_to_column) return HOTLINK_COPY_COLUMN;
    if (values.copy_to_row) return HOTLINK_COPY_ROW;
    return HOTLINK_COPY_NONE;
}

void accept(AppState* app) {
    // Text typed just before OK must reach the values before they are read below.
    flush_notifications(app);
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    Document* doc = hotlink_state(app).hotlink_document.get();
    // Note: the values go to the hotlink the dialog was filled for, whatever was clicked since;
    // when that hotlink was deleted meanwhile nothing is written, as its action would be an orphan.
    const std::optional<HotlinkPlace> place = hotlink_place(doc, values.filled_for);
    if (place) {
        HotlinkAction action{values.link_action, action_text(values), values.target_frame_text};
        // A stored link may have brought an empty target frame into the values without passing
        // through take_target_frame, so the fallback is repeated here.
        if (action.code == ACTION_LINK_HTML && action.target_frame.empty()) action.target_frame = HOTLINK_NEW_PAGE;
        hotlink_action_set(doc, values.filled_for, action);
        // The grid comes from the working copy's own layout: a grid without columns copies nothing.
        const HotlinkPlace from{hotlink_state(app).hotlink_frame, place->rect};
        // The targets leave out the editor's frame, so the deletion inside hotlink_copy is not run
        // for it. With no copy box checked the list is empty and only the hotlink itself changes.
        hotlink_copy(doc, from, action, hotlink_copy_targets(animation_grid_of(doc), from.frame, chosen_copy(values)));
    }
    close_hotlink_properties(app);
}

// The dialog's window keeps the id of the rectangle it was opened for when that was just drawn.
void cancel(AppState* app, WindowHandle dialog) {
    // Must be read before the dialog closes, as the value goes with the window.
    const auto drawn = uint32_t(window_data(dialog));
    close_hotlink_properties(app);
    // Zero marks a dialog opened on an existing hotlink, which Cancel leaves in place. If the
    // drawn hotlink is already gone, the selection is not moved either.
    if (drawn == 0 || hotlink_delete_by_id(hotlink_state(app).hotlink_document.get(), drawn) != STATUS_OK) return;
    select_first_shown_hotlink(app);
}

intptr_t hotlink_properties_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t) {
    AppState* app = g_app;
    if (!app) return 0;
    switch (message) {
    case MSG_INIT_DIALOG: return 1;
    case MSG_PAINT: refresh_hotlink_properties(app); return 1;
    case MSG_COMMAND: {
        const int id = int(param_low(wparam));
        if (id == hotlink_properties_ids::TOOLTIP || id == hotlink_properties_ids::TARGET ||
            id == hotlink_properties_ids::TARGET_FRAME) {
            // Changes are queued instead of handled at once, and the text is taken at the next
            // flush. Other notifications of these fields are swallowed.
            if (param_high(wparam) == NOTIFY_EDIT_CHANGE) queue_dialog_notification(app, dialog, id);
            return 1;
        }
        hotlink_properties_command(app, id);
        return 1;
    }
    default: return 0;
    }
}

}   // namespace

void open_hotlink_properties(AppState* app) {
    // One dialog at a time: an open one is closed first, without writing its values to its
    // hotlink.
    close_hotlink_properties(app);
    const Pane* editor = pane_of(app, PANE_HOTLINK);
    WindowHandle dialog =
        dialog_create(HOTLINK_PROPERTIES_TEMPLATE, editor ? editor->window : nullptr, hotlink_properties_procedure, 0);
    // Stored before filling, because fill_hotlink_properties and refresh_hotlink_properties take
    // the handle from here. A failed creation stores null, which they treat as no dialog.
    app->dialogs.hotlink_properties_dialog = dialog;
    note_project_dialog(app, &app->dialogs.hotlink_properties_dialog);
    if (!dialog) return;
    for (int field :
         {hotlink_properties_ids::TOOLTIP, hotlink_properties_ids::TARGET, hotlink_properties_ids::TARGET_FRAME})
        dialog_limit_text(dialog, field, TEXT_FIELD_BYTES);
    fill_hotlink_properties(app);
}

void open_hotlink_properties_for_drawn(AppState* app) {
    open_hotlink_properties(app);
    // The mark tells cancel which hotlink to delete. It can be set only after opening, once the
    // window exists.
    if (WindowHandle dialog = app->dialogs.hotlink_properties_dialog)
        set_window_data(dialog, intptr_t(hotlink_state(app).selected_hotlink));
}

void fill_hotlink_properties(AppState* app) {
    WindowHandle dialog = app->dialogs.hotlink_properties_dialog;
    if (!dialog) return;
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    // The last chosen action survives the reset, so a hotlink without a readable action opens with
    // it. The copy choices and the tooltip start empty.
    const uint8_t kept_action = values.link_action;
    values = {};
    values.link_action = kept_action;
    values.url_text = EXAMPLE_URL;
    values.file_text = "another.zpk";
    values.audio_text = "wave.zpk";
    values.target_frame_text = HOTLINK_NEW_PAGE;
    values.filled_for = hotlink_state(app).selected_hotlink;
    HotlinkAction stored;
    // An action code above the link's has no radio button here, so such a hotlink shows the
    // defaults just set.
    if (hotlink_action_read(hotlink_state(app).hotlink_document.get(), values.filled_for, &stored) &&
        stored.code <= ACTION_LINK_HTML) {
        // Must come before action_text, which picks the text by this code. A stored play audio
        // action with "a.zpk" replaces audio_text and leaves the suggestions for the other two
        // actions.
        values.link_action = stored.code;
        if (stored.code == ACTION_LINK_HTML) values.target_frame_text = stored.target_frame;
        if (!stored.text.empty()) action_text(values) = stored.text;
    }
    show_action(app, dialog);
    refresh_hotlink_properties(app);
}

void refresh_hotlink_properties(AppState* app) {
    WindowHandle dialog = app->dialogs.hotlink_properties_dialog;
    if (!dialog) return;
    // What the user typed is taken first, so that a refresh never shows an older value over it.
    flush_notifications(app);
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    // The radio buttons' ids must run in the order of the action codes: link_action 1 checks the
    // control one above REPLACE_FILE and unchecks the others.
    for (int id :
         {hotlink_properties_ids::REPLACE_FILE, hotlink_properties_ids::PLAY_AUDIO, hotlink_properties_ids::LINK_HTML})
        set_check(dialog, id, id - hotlink_properties_ids::REPLACE_FILE == values.link_action);
    set_dialog_text(app, dialog, hotlink_properties_ids::TARGET, action_text(values));
    set_check(dialog, hotlink_properties_ids::COPY_ALL, values.copy_to_all);
    set_check(dialog, hotlink_properties_ids::COPY_COLUMN, values.copy_to_column);
    set_check(dialog, hotlink_properties_ids::COPY_ROW, values.copy_to_row);
    dialog_set_item_text(dialog, hotlink_properties_ids::TARGET_FRAME, values.target_frame_text);
    dialog_set_item_text(dialog, hotlink_properties_ids::TOOLTIP, values.tooltip_text);
}

void hotlink_properties_command(AppState* app, int control_id) {
    WindowHandle dialog = app->dialogs.hotlink_properties_dialog;
    // A command that arrives after the dialog was closed is dropped.
    if (!dialog) return;
    HotlinkPropertiesState& values = hotlink_properties_state(app);
    switch (control_id) {
    case hotlink_properties_ids::REPLACE_FILE: choose_action(app, dialog, ACTION_REPLACE_FILE); break;
    case hotlink_properties_ids::PLAY_AUDIO: choose_action(app, dialog, ACTION_PLAY_AUDIO); break;
    case hotlink_properties_ids::LINK_HTML: choose_action(app, dialog, ACTION_LINK_HTML); break;
    case hotlink_properties_ids::TARGET:
        // The text goes to whichever action is current, which is why choose_action flushes before
        // it switches.
        action_text(values) = dialog_item_text(dialog, hotlink_properties_ids::TARGET).substr(0, TEXT_FIELD_BYTES);
        break;
    case hotlink_properties_ids::TARGET_FRAME: take_target_frame(app, dialog); break;
    case hotlink_properties_ids::TOOLTIP:
        values.tooltip_text = dialog_item_text(dialog, hotlink_properties_ids::TOOLTIP).substr(0, TEXT_FIELD_BYTES);
        break;
    case hotlink_properties_ids::COPY_COLUMN:
    case hotlink_properties_ids::COPY_ROW:
    case hotlink_properties_ids::COPY_ALL: choose_copy(app, dialog, control_id); break;
    case ID_OK: accept(app); break;
    case ID_CANCEL: cancel(app, dialog); break;
    default: break;
    }
}

bool route_hotlink_properties(AppState* app, WindowHandle dialog, int control_id) {
    // Null is refused separately, because it would equal the stored handle while no dialog is
    // open.
    if (!dialog || dialog != app->dialogs.hotlink_properties_dialog) return false;
    hotlink_properties_command(app, control_id);
    return true;
}

void close_hotlink_properties(AppState* app) {
    // The stored handle is cleared before the window is destroyed, so code that runs meanwhile
    // finds no dialog, and a repeated call does nothing.
    if (WindowHandle dialog = std::exchange(app->dialogs.hotlink_properties_dialog, nullptr)) destroy_window(dialog);
}
