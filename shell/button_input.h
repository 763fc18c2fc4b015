#pragma once
// The mouse protocol every working window follows with its Buttons: a press captures the mouse
// and marks the record under the pointer, the release runs every marked record of the window
// wherever the pointer is, a double-click goes to the double-click router, and the pointing
// cursor shows over any record.
#include <cstdint>

#include "shell/app_state.h"

// The first record of the pane whose rectangle holds the point (every edge inside); scroll bars
// never hit.
Button* button_at(AppState* app, uint32_t pane_index, int x, int y);

void buttons_mouse_down(AppState* app, uint32_t pane_index, int x, int y);
void buttons_mouse_up(AppState* app, uint32_t pane_index, int x, int y);
void buttons_double_click(AppState* app, uint32_t pane_index, int x, int y);
void buttons_mouse_move(AppState* app, uint32_t pane_index, int x, int y);
