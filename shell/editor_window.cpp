/*
 * Turns the messages of an editor's window into calls on the EditorWindow table that describes it.
 * The app's pane for that editor decides whether a message is handled here; the table's
 * own_message then sees it first, and the switch deals with the rest. Mouse input is shared
 * between the button protocol and the editor's own drag. Since a callback may close the editor,
 * the code checks again what still exists before it goes on.
 */
#include "shell/editor_window.h"

#include "platform/window.h"
#include "shell/button_input.h"
#include "shell/buttons.h"
#include "shell/commands.h"
#include "shell/pane_paint.h"
#include "shell/window_geometry.h"

namespace {

void mouse_down(const EditorWindow& editor, AppState* app, Pane* pane, int x, int y) {
    realise_pane_palette(pane);
    // A button under the pointer wins over a drag. Either way the mouse is captured, so the
    // release arrives here even outside the window.
    if (Button* hit = button_at(app, editor.pane_index, x, y)) {
        set_capture(pane->window);
        press_button(app, hit);
    } else if (editor.drag_start(app, pane, x, y)) {
        set_capture(pane->window);
    }
}

// A key stands for one of the editor's push buttons: the button runs as if pressed and released.
void press_for_key(const EditorWindow& editor, AppState* app, unsigned key) {
    // Id 0 stands for any other key or an editor without such a button; a button not in the list
    // at the moment does nothing either.
    const uint32_t id = key == KEY_ESCAPE ? editor.escape_button : key == KEY_DELETE ? editor.delete_button : 0;
    if (Button* button = id ? find_pane_button(app, editor.pane_index, id) : nullptr)
        dispatch_command(app, button, button->left, button->top);
}

}   // namespace

intptr_t editor_window_procedure(const EditorWindow& editor, WindowHandle window, unsigned message, uintptr_t wparam,
                                 intptr_t lparam) {
    AppState* app = g_app;
    // Answered ahead of the pane check, because the system asks for the limits while the window is
    // still being created.
    if (message == MSG_MIN_MAX_INFO) {
        auto* limits = reinterpret_cast<MinMaxInfo*>(lparam);
        limits->min_track_width = editor.min_width;
        limits->min_track_height = editor.min_height;
    }
    // Until the pane exists (the window is being created) and after it went, nothing is ours.
    Pane* pane = app ? pane_of(app, editor.pane_index) : nullptr;
    if (!pane || pane->window != window) return default_window_proc(window, message, wparam, lparam);
    if (intptr_t result = 0; editor.own_message && editor.own_message(app, pane, message, wparam, lparam, &result))
        return result;
    const int x = param_x(uintptr_t(lparam)), y = param_y(uintptr_t(lparam));
    switch (message) {
    case MSG_SIZE: editor.resized(app, param_low(uintptr_t(lparam)), param_high(uintptr_t(lparam))); break;
    case MSG_MOVE: {
        // Read from the window, as the message itself carries the corner of the client area, not
        // of the outer rectangle.
        const Rect outer = window_rect(window);
        editor.moved(app, outer.left, outer.top);
        break;
    }
    case MSG_PAINT: editor.paint(app, pane); return 0;
    // Claims the background as erased, so nothing is wiped before paint draws over it.
    case MSG_ERASE_BACKGROUND: return 1;
    case MSG_CLOSE:
        if (editor.before_close && !editor.before_close(app)) return 0;
        // before_close may have closed the editor already; close runs only while the same pane is
        // still in place.
        if (pane_of(app, editor.pane_index) == pane) editor.close(app);
        break;
    case MSG_LBUTTON_DOWN:
    case MSG_RBUTTON_DOWN:
    case MSG_MBUTTON_DOWN: mouse_down(editor, app, pane, x, y); break;
    case MSG_LBUTTON_UP:
    case MSG_RBUTTON_UP:
    case MSG_MBUTTON_UP:
        // Comes before the button release, which may close the editor and take the pane with it.
        editor.drag_end(app, pane, x, y);
        // The editor may have closed through one of its buttons: the protocol then finds nothing.
        buttons_mouse_up(app, editor.pane_index, x, y);
        break;
    case MSG_LBUTTON_DOUBLE:
    case MSG_RBUTTON_DOUBLE: buttons_double_click(app, editor.pane_index, x, y); break;
    case MSG_MOUSE_MOVE:
        editor.drag_move(app, pane, x, y);
        buttons_mouse_move(app, editor.pane_index, x, y);
        break;
    case MSG_KEY_DOWN:
        // A key-down with any other lparam goes only to the default procedure.
        if (lparam == 0) press_for_key(editor, app, unsigned(wparam));
        break;
    case MSG_EXIT_SIZE_MOVE:
        if (editor.size_key) remember_window_size(window, editor.size_key);
        invalidate_window(window, nullptr, false);
        break;
    default: break;
    }
    // A destroyed window's handle must not reach the default procedure, which for a close message
    // would destroy it again.
    if (editor.destroyed(app)) return 1;
    return default_window_proc(window, message, wparam, lparam);
}
