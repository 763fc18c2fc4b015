#pragma once
// Keys and the wheel over the Animation tab: arrows move the selection (Ctrl+Left/Right carries
// the frame one cell), Delete deletes it, the wheel scrolls the grid.
#include "panels/frame_grid_state.h"
#include "shell/app_state.h"

void frame_grid_key(AppState* app, unsigned key, unsigned modifiers);
void frame_grid_wheel(AppState* app, int notches, bool horizontal);
