#pragma once
// What the layer keeps per window handle, and the registry of live handles. Tool windows,
// dialogs, their controls and scroll bars all share the record so that every message can name
// its sender by handle.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/surface.h"
#include "platform/dialog_template.h"
#include "platform/tooltips.h"
#include "platform/window.h"

enum class WindowKind { Tool, Dialog, Control, ScrollBar };

struct DialogState;   // dialog_widget.h

struct PlatformWindow {
    WindowKind kind = WindowKind::Tool;
    QPointer<QWidget> widget;
    WindowProc procedure = nullptr;   // tool windows and dialogs
    bool double_clicks = true;
    PlatformWindow* owner = nullptr;   // owner of a top-level window, parent of a child
    intptr_t data = 0;
    bool destroying = false;

    Surface surface;   // tool windows only
    bool invalid = false;
    bool erase = false;
    PlatformDc paint_dc;
    bool in_size_move = false;
    std::vector<TooltipArea> tooltips;   // tool windows only

    std::shared_ptr<DialogState> dialog;   // dialogs only
    int control_id = 0;                    // controls only
    ControlKind control_kind = ControlKind::Label;
    int group = -1;   // radio group of a control, -1 outside any

    // Scroll bars keep the position the parent last set: the thumb does not move on its own.
    int scroll_position = 0;
    int scroll_notified = 0;   // the position of the notification last sent
};

PlatformWindow* window_record_new(WindowKind kind);
// Removes the handle from the live set; the record itself is freed on the next turn of the
// event loop, so code still running for it may finish.
void window_record_retire(PlatformWindow* window);
bool window_record_alive(const PlatformWindow* window);
std::vector<PlatformWindow*> window_records_live();
// Destroys every tool window and dialog still open; their controls and owned windows go with
// them.
void destroy_top_windows();

// Marks the whole client area of a tool window invalid and schedules the paint pass.
void window_invalidate_all(PlatformWindow* window, bool erase);
// Sends MSG_PAINT to every visible tool window with an invalid area; the message loop runs it
// after the pending events, and test_pump runs it directly.
void window_paint_pending();
bool window_paint_is_due();
// Asks the toolkit to present the surface of a window drawn outside a paint.
void window_present(PlatformWindow* window);

// Turns a toolkit mouse or key event of a tool window into its message.
void window_deliver_mouse(PlatformWindow* window, unsigned message, int x, int y, unsigned flags);

QWidget* owner_widget(PlatformWindow* window);

// Counts messages posted and not yet run, for test_pump.
int posted_messages_pending();

// Stops every timer of a window being destroyed (timers.cpp).
void timers_forget_window(PlatformWindow* window);
// The cursor shown last through set_cursor (app.cpp).
CursorHandle current_cursor();
