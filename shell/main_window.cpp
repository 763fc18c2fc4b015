// The main window's procedure, its full redraw and the quit sequence.
#include "shell/main_window.h"

#include "imaging/display_context.h"
#include "platform/dc.h"
#include "shell/button_input.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "shell/dialog_plumbing.h"
#include "shell/history_steps.h"
#include "shell/pane_paint.h"
#include "shell/project_change.h"
#include "shell/shortcuts.h"
#include "shell/unsaved_work.h"
#include "shell/window_geometry.h"

namespace {

constexpr const char* QUIT_QUESTION = "Are you sure you want to quit (and lose any current changes?)";
constexpr unsigned DIALOG_TICK_MS = 100;

void paint(AppState* app, Pane* pane) {
    const Rect client = client_rect(pane->window);
    // The pane's stored size sets how far the bands and fills reach, so it is brought in line with
    // the window before any drawing.
    if (uint32_t(client.right) != pane->width || uint32_t(client.bottom) != pane->height)
        update_main_pane_geometry(app, uint32_t(client.right), uint32_t(client.bottom));
    if (!begin_pane_paint(pane)) return;
    // While the window is being sized only the bands are drawn; the end of the sizing invalidates
    // the window, which brings the full redraw.
    if (app->sizing_in_progress)
        draw_main_bands(pane);
    else
        redraw_main_window(app);
    end_pane_paint(pane);
}

void route_scroll_message(AppState* app, Pane* pane, uintptr_t wparam, intptr_t lparam) {
    const auto bar = reinterpret_cast<WindowHandle>(lparam);
    for (Button& b : app->buttons)
        if (b.kind == BUTTON_SCROLL_BAR && b.scroll_window == bar) {
            // Returns at once, so the loop never goes on over a button list that a scroll handler
            // may have changed.
            route_scroll(app, pane, &b, param_low(wparam), param_high(wparam));
            return;
        }
}

bool is_project_path(const std::string& path) {
    // The size test keeps size() - 4 from wrapping below zero and refuses a bare ".zpk" with no
    // name before it.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".zpk") == 0;
}

// A dropped project opens as Open would (asking first when work would be lost); image files go to
// the tab shown.
void drop_files(AppState* app, const std::vector<std::string>& paths) {
    begin_project_change(app);
    // The first project decides the whole drop: with a.jpg, b.zpk and c.zpk only b.zpk is opened
    // and the picture is left out.
    for (const std::string& path : paths)
        if (is_project_path(path)) {
            open_dropped_project(app, path);
            return;
        }
    if (app->current_tab == ANIMATION_TAB && app->ops.drop_on_animation) app->ops.drop_on_animation(app, paths);
    if (app->current_tab == THUMBNAIL_TAB && app->ops.drop_on_thumbnail) app->ops.drop_on_thumbnail(app, paths);
}

}   // namespace

// Messages come in two groups: the first switch takes those that can be handled without a pane, as
// during creation, the second those that need one. A case that breaks goes on to the default
// procedure; one that returns keeps the message from it.
intptr_t main_window_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam) {
    AppState* app = g_app;
    Pane* pane = app ? app->panes[PANE_MAIN].get() : nullptr;
    const int x = param_x(uintptr_t(lparam)), y = param_y(uintptr_t(lparam));
    switch (message) {
    case MSG_CREATE:
        set_timer(window, TIMER_DIALOG_NOTIFICATIONS, DIALOG_TICK_MS);
        accept_dropped_files(window, true);
        break;
    // Tells the system that the background is done, which avoids a flash before the bands are
    // painted.
    case MSG_ERASE_BACKGROUND: return 1;
    case MSG_MIN_MAX_INFO: {
        auto* limits = reinterpret_cast<MinMaxInfo*>(lparam);
        limits->min_track_width = MAIN_MIN_WIDTH;
        limits->min_track_height = MAIN_MIN_HEIGHT;
        break;
    }
    case MSG_SIZE:
        if (app) update_main_pane_geometry(app, param_low(uintptr_t(lparam)), param_high(uintptr_t(lparam)));
        break;
    case MSG_TIMER:
        if (app && wparam == TIMER_DIALOG_NOTIFICATIONS) flush_due_notifications(app);
        break;
    default: break;
    }
    // Everything below works on the pane, which lives until the quit sequence releases it.
    if (!pane) return default_window_proc(window, message, wparam, lparam);
    switch (message) {
    case MSG_PAINT: paint(app, pane); return 0;
    case MSG_CLOSE:
        // Returning 0 keeps the window. When the quit goes ahead the default procedure destroys
        // it, and `pane` must not be used any more.
        if (!quit_main_window(app, window)) return 0;
        break;
    case MSG_HSCROLL:
    case MSG_VSCROLL: route_scroll_message(app, pane, wparam, lparam); break;
    case MSG_MOUSE_MOVE:
        if (app->ops.frame_drag_active && app->ops.frame_drag_active(app) && app->ops.track_frame_drag)
            app->ops.track_frame_drag(app, x, y);
        buttons_mouse_move(app, PANE_MAIN, x, y);
        break;
    case MSG_RBUTTON_DOWN:
        // A right click where no button is opens the menu of the commands the toolbar lacks.
        if (!button_at(app, PANE_MAIN, x, y)) {
            show_tool_menu(app, x, y);
            break;
        }
        [[fallthrough]];
    case MSG_LBUTTON_DOWN:
    case MSG_MBUTTON_DOWN: buttons_mouse_down(app, PANE_MAIN, x, y); break;
    case MSG_LBUTTON_UP:
    case MSG_RBUTTON_UP:
    case MSG_MBUTTON_UP: buttons_mouse_up(app, PANE_MAIN, x, y); break;
    case MSG_LBUTTON_DOUBLE:
    case MSG_RBUTTON_DOUBLE: buttons_double_click(app, PANE_MAIN, x, y); break;
    case MSG_DROP_FILES: drop_files(app, reinterpret_cast<const DroppedFiles*>(wparam)->paths); break;
    case MSG_KEY_DOWN:
        // Keys are offered to the shortcuts, then to undo and redo, then to the grid, and the
        // first taker ends the search. `lparam` holds the modifier bits here.
        if (shortcut_key(app, unsigned(wparam), unsigned(lparam))) break;
        if (history_key(app, unsigned(wparam), unsigned(lparam))) break;
        if (app->current_tab == ANIMATION_TAB && app->ops.frame_grid_key) {
            begin_project_change(app);   // keys move and delete frames
            app->ops.frame_grid_key(app, unsigned(wparam), unsigned(lparam));
        }
        break;
    case MSG_MOUSE_WHEEL:
    case MSG_MOUSE_HWHEEL:
        // The cast restores the sign of the turn: a high word of 0xFF88 is -120, not 65416. The
        // division drops any part of a notch.
        if (app->current_tab == ANIMATION_TAB && app->ops.frame_grid_wheel)
            app->ops.frame_grid_wheel(app, int16_t(param_high(wparam)) / WHEEL_NOTCH, message == MSG_MOUSE_HWHEEL);
        break;
    case MSG_ENTER_SIZE_MOVE: app->sizing_in_progress = true; break;
    case MSG_EXIT_SIZE_MOVE:
        // Cleared before the invalidation, or the next paint would still draw only the bands.
        app->sizing_in_progress = false;
        invalidate_window(window, nullptr, false);
        break;
    default: break;
    }
    return default_window_proc(window, message, wparam, lparam);
}

void redraw_main_window(AppState* app) {
    Pane* pane = app ? app->panes[PANE_MAIN].get() : nullptr;
    if (!pane || !pane->window) return;
    PaneContext context(pane);
    pane->bits_per_pixel = uint8_t(display_bits_per_pixel());
    set_cursor(app->wait_cursor);
    // The frame goes before the rest: it adds the toolbar buttons the tooltips belong to, and its
    // body texture would paint over the panel.
    draw_main_frame(app, pane);
    set_toolbar_tooltips(app);
    draw_panel(app, pane);
    set_cursor(app->arrow_cursor);
}

bool quit_main_window(AppState* app, WindowHandle window) {
    // Asked before anything is let go, so a refusal leaves the window and its timer running.
    if (!settle_unsaved_work(app, QUIT_QUESTION)) return false;
    // The window still exists here, so its placement can be read.
    remember_main_window_placement(window);
    kill_timer(window, TIMER_DIALOG_NOTIFICATIONS);
    release_main_window_state(app);
    // Only an editor that has a pane is closed, and `true` asks it to destroy its window as well.
    if (app->panes[PANE_HOTLINK] && app->ops.close_hotlink_editor) app->ops.close_hotlink_editor(app, true);
    if (app->panes[PANE_ZOOM] && app->ops.close_zoom_editor) app->ops.close_zoom_editor(app, true);
    post_quit_message(0);
    return true;
}
