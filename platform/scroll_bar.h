#pragma once
// Standard scroll bar controls, children of a tool window. User input on them reaches the
// parent's procedure as MSG_HSCROLL / MSG_VSCROLL with a SCROLL_* code in the low half of wparam,
// the thumb position in the high half and the scroll bar's handle in lparam. The bar does not
// move its thumb by itself; the parent sets the position it wants.
#include "platform/handles.h"

enum : unsigned {
    SCROLL_LINE_UP = 0,
    SCROLL_LINE_DOWN = 1,
    SCROLL_PAGE_UP = 2,
    SCROLL_PAGE_DOWN = 3,
    SCROLL_THUMB_POSITION = 4,   // the thumb was released at the position
    SCROLL_THUMB_TRACK = 5,      // the thumb is being dragged
    SCROLL_TOP = 6,
    SCROLL_BOTTOM = 7,
    SCROLL_END = 8,   // the user let go of the bar
};

// Created visible at (x, y) in the parent's client area; move, size and destroy it with
// move_window / destroy_window.
WindowHandle create_scroll_bar(WindowHandle parent, int x, int y, int width, int height, bool vertical);
bool is_scroll_bar(WindowHandle window);
void set_scroll_range(WindowHandle bar, int minimum, int maximum, bool redraw);
void set_scroll_position(WindowHandle bar, int position, bool redraw);
int scroll_position(WindowHandle bar);
// The thumb position the notification being delivered reports, in full: the message's 16-bit
// half holds only its low bits, too few for the bar of a picture wider than 65535 pixels.
int scroll_notified_position(WindowHandle bar);
int scroll_minimum(WindowHandle bar);
int scroll_maximum(WindowHandle bar);
