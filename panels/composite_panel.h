#pragma once
// The Composite tab: a small flow picture of what the player does, from the thumbnail through the
// mouse click (when it waits for one) to the animation.
#include "shell/app_state.h"

constexpr uint32_t COMPOSITE_TAB = 5;

void draw_composite_panel(AppState* app, Pane* pane, bool clear_all);
// Redraws the picture when the tab is the one shown (an option dialog may outlive a tab change).
void redraw_composite_if_shown(AppState* app);
