#pragma once
// Dialogs built from templates (dialog_template.h), modeless or modal, and access to their
// controls by id. The dialog procedure receives MSG_INIT_DIALOG (lparam = the caller's value),
// MSG_PAINT (when the dialog comes into view: shown or uncovered, after it drew itself; never for
// a control repainting, so that a procedure may set its fields there), MSG_COMMAND and
// MSG_CLOSE; it returns non-zero for a message it handled.
//
// MSG_COMMAND: wparam = make_param(control id, notification), lparam = the control's handle.
// Enter sends the default push button's command, Escape and closing the window send
// ID_CANCEL with NOTIFY_CLICKED; a dialog procedure that does not handle MSG_CLOSE gets that
// command too.
#include <cstdint>
#include <string>

#include "platform/handles.h"

enum : unsigned {
    NOTIFY_CLICKED = 0,           // push button, check box or radio button clicked
    NOTIFY_EDIT_CHANGE = 0x300,   // edit text changed, by the user or by the tool
};
enum : int { ID_OK = 1, ID_CANCEL = 2 };

using DialogProc = intptr_t (*)(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t lparam);

// Modeless: shown at once, lives until destroy_window. Null when the template is missing.
WindowHandle dialog_create(int template_id, WindowHandle owner, DialogProc procedure, intptr_t init_value);
// Modal: returns the value given to dialog_end, or -1 when the template is missing. The owner
// takes no input meanwhile; a mouse capture is released first.
intptr_t dialog_run_modal(int template_id, WindowHandle owner, DialogProc procedure, intptr_t init_value);
// Ends a modal dialog with the value (after the current message); a modeless dialog is hidden,
// and the caller destroys it.
void dialog_end(WindowHandle dialog, intptr_t value);
bool is_dialog(WindowHandle window);

// The control's handle, null when the dialog has no control of that id.
WindowHandle dialog_item(WindowHandle dialog, int id);

// Setting text sends NOTIFY_EDIT_CHANGE for an edit field before returning, whether or not the
// text differs (the tool relies on this).
bool dialog_set_item_text(WindowHandle dialog, int id, const std::string& text);
std::string dialog_item_text(WindowHandle dialog, int id);
bool dialog_set_item_int(WindowHandle dialog, int id, int64_t value, bool is_signed);
// The text as a decimal number (blanks around it allowed, a '-' only when signed); ok false and
// 0 when the text holds anything else or the value does not fit 32 bits of that signedness.
int64_t dialog_item_int(WindowHandle dialog, int id, bool is_signed, bool* ok);

// Check boxes and radio buttons; setting the state by call sends no notification.
bool dialog_check_button(WindowHandle dialog, int id, bool checked);
bool dialog_button_checked(WindowHandle dialog, int id);

// Limits what the user can type or paste into an edit field to max_bytes bytes of UTF-8 (the
// tool stores these texts by bytes), never cutting a character in two; what does not fit is
// left out, as the keystroke or the end of a paste. Texts the tool sets are cut the same way.
// 0 lifts the limit. False when the control is no edit field.
bool dialog_limit_text(WindowHandle dialog, int id, int max_bytes);

bool dialog_enable_item(WindowHandle dialog, int id, bool enabled);
bool dialog_item_enabled(WindowHandle dialog, int id);
// Repaints the control at once.
void dialog_redraw_item(WindowHandle dialog, int id);

// Dialog units of the template's font to pixels, as the controls were placed.
int dialog_units_to_pixels_x(WindowHandle dialog, int units);
int dialog_units_to_pixels_y(WindowHandle dialog, int units);
