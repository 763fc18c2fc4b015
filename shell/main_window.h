#pragma once
// The main window: its procedure (class "ZPKMake"), the full redraw, the toolbar and tab
// column, the panel of the selected tab, and the quit sequence.
#include <cstdint>

#include "platform/window.h"
#include "shell/app_state.h"

constexpr const char* MAIN_WINDOW_CLASS = "ZPKMake";
constexpr int MAIN_MIN_WIDTH = 600;
constexpr int MAIN_MIN_HEIGHT = 350;

intptr_t main_window_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);

// The whole client area: frame, then the selected tab's panel.
void redraw_main_window(AppState* app);
// Background bands, toolbar buttons, tab faces, joins and captions, the fill below the tabs and
// the tab hot areas. 3 when the pane has no device context, else 0.
int draw_main_frame(AppState* app, Pane* pane);
// Only the toolbar band, the separator and the body texture (paints while sizing).
void draw_main_bands(Pane* pane);
// The panel of current_tab. 3 when the pane has no device context, else 0.
int draw_panel(AppState* app, Pane* pane);
// Asks when the project differs from its file; false when the user keeps the window. Otherwise releases
// everything the main window held, closes the editors and posts the quit message.
bool quit_main_window(AppState* app, WindowHandle window);
