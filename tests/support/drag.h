#pragma once
// A drag as a user makes it: press, a move half-way, a move to the end, release; then the events
// it raised are handled.
#include "platform/test_driver.h"

inline void test_drag(WindowHandle window, int x0, int y0, int x1, int y1) {
    test_mouse_down(window, x0, y0);
    test_mouse_move(window, (x0 + x1) / 2, (y0 + y1) / 2);
    test_mouse_move(window, x1, y1);
    test_mouse_up(window, x1, y1);
    test_pump();
}
