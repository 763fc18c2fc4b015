/*
 * Runs the splash window by its messages: creation starts a timer, painting draws the picture, and
 * the timer's end releases the pane and destroys the window. The pane is reached through g_app,
 * and both are checked for null before use.
 */
#include "shell/splash.h"

#include "imaging/display_bitmaps.h"
#include "platform/resources.h"
#include "shell/app_state.h"
#include "shell/command_ids.h"
#include "shell/pane_paint.h"

namespace {

constexpr unsigned SPLASH_SHOW_MS = 2000;

}   // namespace

intptr_t splash_window_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam) {
    AppState* app = g_app;
    Pane* pane = app ? app->panes[PANE_SPLASH].get() : nullptr;
    switch (message) {
    case MSG_CREATE: set_timer(window, TIMER_SPLASH, SPLASH_SHOW_MS); break;
    case MSG_PAINT:
        if (!pane || !begin_pane_paint(pane)) break;
        draw_resource_bitmap(pane, 0, 0, SPLASH_WIDTH, SPLASH_HEIGHT, RESOURCE_SPLASH_ID);
        end_pane_paint(pane);
        return 0;
    // Nonzero reports the background as erased; the picture covers the whole window, so erasing
    // first would only flicker.
    case MSG_ERASE_BACKGROUND: return 1;
    case MSG_TIMER:
        if (wparam != TIMER_SPLASH) break;
        kill_timer(window, TIMER_SPLASH);
        if (app) release_splash_pane(app);
        destroy_window(window);
        return 0;
    case MSG_CLOSE:
        if (app) release_splash_pane(app);
        break;
    default: break;
    }
    return default_window_proc(window, message, wparam, lparam);
}
