#pragma once
// Lets a test do what a user does, without a display: mouse input at client coordinates, typing
// and clicking in dialogs, answers for the prompts the tool will show, a manual clock that fires
// timers, and the pixels of a window. Tests only; the tool never calls it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/handles.h"
#include "platform/popup_menu.h"

// Starts the platform for a test (offscreen when no platform is chosen) once per process; later
// calls only reset the driver: manual clock at 0, answers and records cleared, real depth.
void test_start();

// Clock: from the call on, clock_milliseconds() returns the manual time, and timers fire only
// when test_advance_clock passes their due time (each due timer once per elapsed period, in
// order of due time).
void test_use_manual_clock(uint32_t now_ms);
void test_advance_clock(uint32_t ms);
// Back to real time: timers run from the toolkit's event loop (test_pump lets them fire).
void test_use_real_clock();

// Mouse at client coordinates of the window. A press goes to the capturing window when one
// holds the capture, as the toolkit would do.
enum class TestButton { Left, Right, Middle };
void test_mouse_move(WindowHandle window, int x, int y);
void test_mouse_down(WindowHandle window, int x, int y, TestButton button = TestButton::Left);
void test_mouse_up(WindowHandle window, int x, int y, TestButton button = TestButton::Left);
// Down and up at one point.
void test_click(WindowHandle window, int x, int y, TestButton button = TestButton::Left);
// Down, up, then the double-click message and up, as a real double-click arrives.
void test_double_click(WindowHandle window, int x, int y, TestButton button = TestButton::Left);
// A key pressed and released in a tool window; modifiers are MOUSE_SHIFT | MOUSE_CONTROL held.
void test_key(WindowHandle window, unsigned key, unsigned modifiers = 0);
// The wheel turned over the window at client coordinates: delta in WHEEL_NOTCH units per notch,
// up (or right, when horizontal) positive.
void test_wheel(WindowHandle window, int x, int y, int delta, bool horizontal = false);
// Files dragged from another program and dropped at client coordinates. Each entry is a local
// path, or a URL when it holds "://". True when the window took the drop.
bool test_drop_files(WindowHandle window, int x, int y, const std::vector<std::string>& entries);
// Whether a window of the tool holds the toolkit's mouse grab.
bool test_mouse_grabbed();
// The user drags the window's frame to the new outer size: MSG_ENTER_SIZE_MOVE, the resize with
// its MSG_SIZE, MSG_EXIT_SIZE_MOVE, as a window manager's sizing loop delivers them.
void test_resize_by_user(WindowHandle window, int width, int height);
// A user's action on a scroll bar: SCROLL_LINE_*/PAGE_*/TOP/BOTTOM as a click on that part,
// SCROLL_THUMB_TRACK as dragging the thumb to the position, SCROLL_THUMB_POSITION as dragging
// there and letting go.
void test_scroll(WindowHandle bar, unsigned code, int position = 0);

// Dialog controls by id, through the real controls: typing replaces the edit's text one
// character of the UTF-8 text at a time (one change notification each, as a user's typing
// gives); clicking
// presses a button, check box or radio button (nothing for a disabled control).
bool test_type_into(WindowHandle dialog, int id, const std::string& text);
bool test_click_item(WindowHandle dialog, int id);
// Pastes the UTF-8 text at the end of the edit's text in one go, as Ctrl+V would.
bool test_paste_into(WindowHandle dialog, int id, const std::string& text);
// A left click at the centre of the control delivered to the dialog's window as the window
// system delivers one, so that a mouse grab or a blocking modal dialog decides where it lands.
bool test_pointer_click_item(WindowHandle dialog, int id);
// A key pressed while the control has the focus (it takes the focus first); false without it.
bool test_control_key(WindowHandle dialog, int id, unsigned key);
// Enter or Escape in a dialog.
void test_dialog_key(WindowHandle dialog, unsigned key);
// Controls of an open dialog in template order, as built: for checking layout and state.
struct TestControl {
    int id;
    std::string class_name;   // "label", "edit", "check", "radio", "button", "default"
    std::string text;
    int x, y, width, height;   // pixels in the dialog's client area
    bool enabled;
    bool checked;
    bool visible;
};
std::vector<TestControl> test_dialog_controls(WindowHandle dialog);
// The client size of a dialog in pixels.
Rect test_dialog_client(WindowHandle dialog);

// Answers for the next prompts, used in order. A prompt with no queued answer is recorded and
// answered as Escape would (Cancel, No; an empty choice for file dialogs and menus), never shown.
void test_answer_message_box(int answer);
void test_answer_open_file(std::vector<std::string> paths);
void test_answer_save_file(std::string path);
// The script runs inside the next modal dialog once it is built and initialised; it ends the
// dialog through clicks or dialog_end. A script that leaves it open gets it cancelled.
void test_answer_modal_dialog(std::function<void(WindowHandle dialog)> script);

// The id of the item to choose in the next popup menu (0: dismiss it).
void test_answer_popup_menu(int id);
// The local pages the tool asked the desktop to open, in order; never opened during a test.
const std::vector<std::string>& test_opened_pages();

// Presses Cancel in the progress window once its work reaches `value` (a negative value: never).
void test_cancel_progress_at(int value);

// What the tool asked, in order, with the answer given.
struct TestPrompt {
    enum Kind { MessageBox, OpenFile, SaveFile, ModalDialog, Menu } kind;
    std::string text;      // message text, or dialog title / template id as text
    std::string caption;   // message box caption
    MessageBoxKind box_kind = MESSAGE_BOX_OK;
    FileDialogRequest file;       // file dialogs
    bool answered = false;        // false when nothing was queued for it
    bool mouse_grabbed = false;   // a window held the mouse grab when it came up
    std::vector<MenuItem> menu;   // popup menus: the items offered
};
const std::vector<TestPrompt>& test_prompts();
void test_clear_prompts();
// Queued answers nobody asked for yet.
int test_unused_answers();

// Runs posted messages, paints and toolkit events until nothing is left to do.
void test_pump();

// The window's backing surface: ColourRef of a pixel (COLOUR_INVALID outside), all pixels row by
// row from the top as blue, green, red, 0 bytes, and a PNG file of it (of a dialog: as the toolkit
// draws it).
ColourRef test_pixel(WindowHandle window, int x, int y);
std::vector<uint8_t> test_pixels(WindowHandle window, int* width, int* height);
bool test_save_png(WindowHandle window, const std::string& path);

// The cursor shown last through set_cursor.
CursorHandle test_current_cursor();
