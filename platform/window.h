#pragma once
// Top-level windows, their procedures and messages, the message loop, capture, cursors and
// timers. The tool's windows are written as procedures that receive numbered messages with two
// parameters; the layer turns the toolkit's events into those messages.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"

// Starts the toolkit; call once before any other platform call. Reads VARNELIO_DISPLAY_DEPTH=8
// to simulate an 8-bit palette display (see dc.h). The toolkit takes its own options (-platform,
// -reverse, -session ...) out of `argv` and moves the rest down: the count of what is left is
// returned, and only that many entries of `argv` may be read after the call.
int platform_init(int argc, char** argv);
// Destroys every window left and stops the toolkit.
void platform_shutdown();

using WindowProc = intptr_t (*)(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);

// Messages. Parameters:
//   MSG_CREATE           lparam = the create_window user value
//   MSG_SIZE             lparam = make_param(client width, client height)
//   MSG_MOVE             lparam = make_param(client left, client top) on the screen
//   MSG_PAINT            begin_paint/end_paint inside (dc.h)
//   MSG_ERASE_BACKGROUND wparam = the paint context; sent from begin_paint when the invalidation
//                        asked for erasing; non-zero: the procedure painted the background
//   MSG_MIN_MAX_INFO     lparam = MinMaxInfo*, to be filled in
//   MSG_TIMER            wparam = timer id
//   MSG_HSCROLL/VSCROLL  wparam = make_param(scroll code, thumb position), lparam = scroll bar
//   mouse messages       wparam = MOUSE_* flags held, lparam = make_param(x, y) client, signed
//   MSG_MOUSE_WHEEL/HWHEEL wparam = make_param(MOUSE_* flags held, signed delta: WHEEL_NOTCH per
//                        notch, up or right positive; read it with param_y), lparam = make_param(x,
//                        y) client, signed
//   MSG_KEY_DOWN/UP      wparam = KEY_* code, lparam = MOUSE_SHIFT | MOUSE_CONTROL as held;
//                        MSG_CHAR wparam = the character
//   MSG_DROP_FILES       wparam = const DroppedFiles*, valid during the call; lparam =
//                        make_param(x, y) client, signed. Only windows that accept drops get it.
//   MSG_COMMAND          dialogs only (dialog.h)
enum : unsigned {
    MSG_CREATE = 0x0001,
    MSG_DESTROY = 0x0002,
    MSG_MOVE = 0x0003,
    MSG_SIZE = 0x0005,
    MSG_PAINT = 0x000F,
    MSG_CLOSE = 0x0010,
    MSG_ERASE_BACKGROUND = 0x0014,
    MSG_MIN_MAX_INFO = 0x0024,
    MSG_KEY_DOWN = 0x0100,
    MSG_KEY_UP = 0x0101,
    MSG_CHAR = 0x0102,
    MSG_INIT_DIALOG = 0x0110,
    MSG_COMMAND = 0x0111,
    MSG_TIMER = 0x0113,
    MSG_HSCROLL = 0x0114,
    MSG_VSCROLL = 0x0115,
    MSG_MOUSE_MOVE = 0x0200,
    MSG_LBUTTON_DOWN = 0x0201,
    MSG_LBUTTON_UP = 0x0202,
    MSG_LBUTTON_DOUBLE = 0x0203,
    MSG_RBUTTON_DOWN = 0x0204,
    MSG_RBUTTON_UP = 0x0205,
    MSG_RBUTTON_DOUBLE = 0x0206,
    MSG_MBUTTON_DOWN = 0x0207,
    MSG_MBUTTON_UP = 0x0208,
    MSG_MBUTTON_DOUBLE = 0x0209,
    MSG_MOUSE_WHEEL = 0x020A,
    MSG_MOUSE_HWHEEL = 0x020E,
    MSG_ENTER_SIZE_MOVE = 0x0231,
    MSG_EXIT_SIZE_MOVE = 0x0232,
    MSG_DROP_FILES = 0x0233,
};

// One notch of a mouse wheel; finer wheels and touchpads send parts of it.
constexpr int WHEEL_NOTCH = 120;

// Files dropped on a window: the local paths, absolute, in the order the drop listed them.
struct DroppedFiles {
    std::vector<std::string> paths;
};

// Mouse button flags in the wparam of mouse messages.
enum : unsigned { MOUSE_LEFT = 0x1, MOUSE_RIGHT = 0x2, MOUSE_SHIFT = 0x4, MOUSE_CONTROL = 0x8, MOUSE_MIDDLE = 0x10 };

// Key codes of MSG_KEY_DOWN/UP; letters and digits are their upper-case ASCII codes.
enum : unsigned {
    KEY_BACKSPACE = 0x08,
    KEY_TAB = 0x09,
    KEY_RETURN = 0x0D,
    KEY_ESCAPE = 0x1B,
    KEY_SPACE = 0x20,
    KEY_PAGE_UP = 0x21,
    KEY_PAGE_DOWN = 0x22,
    KEY_END = 0x23,
    KEY_HOME = 0x24,
    KEY_LEFT = 0x25,
    KEY_UP = 0x26,
    KEY_RIGHT = 0x27,
    KEY_DOWN = 0x28,
    KEY_DELETE = 0x2E,
    KEY_F1 = 0x70,
    KEY_F12 = 0x7B
};

// Filled in by the procedure on MSG_MIN_MAX_INFO; outer window size in pixels.
struct MinMaxInfo {
    int min_track_width = 0;
    int min_track_height = 0;
};

// Window styles (combine with |).
enum : unsigned {
    WINDOW_POPUP = 0x1,          // no caption or frame unless WINDOW_DIALOG_FRAME
    WINDOW_OVERLAPPED = 0x2,     // caption, system menu, sizing frame, minimise and maximise
    WINDOW_DIALOG_FRAME = 0x4,   // thin fixed frame
    WINDOW_VISIBLE = 0x8,
    WINDOW_CLIP_SIBLINGS = 0x10,   // accepted for fidelity; toolkit windows never overdraw
};

struct WindowClass {
    std::string name;
    WindowProc procedure = nullptr;
    int icon_resource = 0;       // group icon id, 0 for none
    bool double_clicks = true;   // deliver MSG_*_DOUBLE instead of a second button-down
};

// False when the name is taken or the class has no procedure.
bool register_window_class(const WindowClass& window_class);
bool unregister_window_class(const std::string& name);

// Position and size are of the outer window on the screen (its client area: see move_window). Sends MSG_CREATE (with
// user_value), MSG_MIN_MAX_INFO and MSG_SIZE, shows the window when WINDOW_VISIBLE is given, and has it paint from the
// message loop. Null when the class is unknown or the procedure refuses creation by returning -1 from MSG_CREATE.
WindowHandle create_window(const std::string& class_name, const std::string& title, unsigned style, int x, int y,
                           int width, int height, WindowHandle owner, intptr_t user_value);
// Sends MSG_DESTROY, destroys the windows it owns and its scroll bars, stops its timers and
// frees the handle. Safe on a window that is being destroyed already, and from its own procedure.
void destroy_window(WindowHandle window);
bool is_window(WindowHandle window);

// The procedure's default handling: MSG_CLOSE destroys the window, MSG_PAINT validates without
// drawing, everything else (MSG_ERASE_BACKGROUND too: windows have no background brush) returns 0.
intptr_t default_window_proc(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);
// Calls the window's procedure at once.
intptr_t send_message(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);
// Queues a message for the window's procedure; it runs from the message loop.
void post_message(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);

void show_window(WindowHandle window, bool visible);
void activate_window(WindowHandle window);
// Sends MSG_PAINT at once when part of the window is invalid.
void update_window(WindowHandle window);
// Marks the rectangle (the whole client area when null) for repainting; with erase the next
// paint is preceded by MSG_ERASE_BACKGROUND.
void invalidate_window(WindowHandle window, const Rect* rect, bool erase);

void set_window_title(WindowHandle window, const std::string& title);
std::string window_title(WindowHandle window);
// Outer rectangle on the screen.
Rect window_rect(WindowHandle window);
// Client rectangle: left and top are 0.
Rect client_rect(WindowHandle window);
// Moves and sizes the window (a child: its rectangle inside the parent). Note: on Linux the
// frame belongs to the window manager, so for top-level windows the size given is the client
// area's, as it is at creation.
void move_window(WindowHandle window, int x, int y, int width, int height);
// A top-level window's maximized state, and the client rectangle on the screen it goes back to
// when it is restored (its present one while not maximized), as move_window takes it.
bool window_maximized(WindowHandle window);
void maximize_window(WindowHandle window);
Rect window_normal_rect(WindowHandle window);
WindowHandle window_owner(WindowHandle window);
// One free value per window for the tool's own use.
void set_window_data(WindowHandle window, intptr_t value);
intptr_t window_data(WindowHandle window);

// Files dropped from other programs (a file manager) arrive as MSG_DROP_FILES once the window
// accepts them; drops of anything but local files are refused.
void accept_dropped_files(WindowHandle window, bool accept);

// Mouse capture: a captured window receives every mouse message until it is released, also
// with the pointer outside. Every modal prompt (dialog_run_modal, message boxes, file dialogs)
// releases it first: under a grab the prompt would get no clicks.
void set_capture(WindowHandle window);
void release_capture();
WindowHandle capture_window();

enum SystemCursor { CURSOR_ARROW, CURSOR_WAIT };
CursorHandle load_system_cursor(SystemCursor which);
// A cursor from the embedded cursor resource of that id; null when there is none. The caller
// frees it with destroy_cursor (system cursors need no freeing).
CursorHandle load_cursor_resource(int id);
void destroy_cursor(CursorHandle cursor);
// Shows the cursor over every tool window at once (not over dialogs, whose controls keep their
// own); null shows the arrow. Returns the previous one.
CursorHandle set_cursor(CursorHandle cursor);

// Timers fire MSG_TIMER with the id every period, from the message loop. Setting an existing
// (window, id) pair restarts it with the new period. Periods count on the layer's clock
// (clock.h), so a test on the manual clock fires them by advancing it.
bool set_timer(WindowHandle window, unsigned id, unsigned period_ms);
bool kill_timer(WindowHandle window, unsigned id);

// Runs the message loop until post_quit_message; returns its exit code.
int run_message_loop();
void post_quit_message(int exit_code);
