/*
 * Turns mouse events of a window into actions on its button records. A press marks the record
 * under the pointer through press_button, and the release finds the marked records of that pane
 * and dispatches their commands, so the pressed flag is all that links the two events.
 */
#include "shell/button_input.h"

#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/commands.h"
#include "shell/pane_paint.h"

namespace {

Button* first_pressed(AppState* app, uint32_t pane_index) {
    for (Button& b : app->buttons)
        if (b.pane_index == pane_index && b.pressed) return &b;
    return nullptr;
}

}   // namespace

Button* button_at(AppState* app, uint32_t pane_index, int x, int y) {
    // The list runs from newest to oldest, so where records overlap the newest wins. Both edges
    // count: left 10 and right 20 cover 11 columns.
    for (Button& b : app->buttons)
        if (b.pane_index == pane_index && b.kind != BUTTON_SCROLL_BAR && b.left <= x && x <= b.right && b.top <= y &&
            y <= b.bottom)
            return &b;
    return nullptr;
}

void buttons_mouse_down(AppState* app, uint32_t pane_index, int x, int y) {
    Pane* pane = pane_of(app, pane_index);
    realise_pane_palette(pane);
    Button* hit = button_at(app, pane_index, x, y);
    if (!hit) return;
    if (pane) set_capture(pane->window);
    press_button(app, hit);
}

void buttons_mouse_up(AppState* app, uint32_t pane_index, int x, int y) {
    realise_pane_palette(pane_of(app, pane_index));
    // The command may change the list, so every round starts again from the head; where the
    // pointer is now does not matter.
    while (Button* pressed = first_pressed(app, pane_index)) {
        // Cleared before the dispatch, since the command may delete the record, and a flag left
        // set would make the loop find it forever.
        pressed->pressed = 0;
        dispatch_command(app, pressed, x, y);
    }
    release_capture();
}

void buttons_double_click(AppState* app, uint32_t pane_index, int x, int y) {
    realise_pane_palette(pane_of(app, pane_index));
    route_double_click(app, button_at(app, pane_index, x, y), x, y);
}

void buttons_mouse_move(AppState* app, uint32_t pane_index, int x, int y) {
    set_cursor(button_at(app, pane_index, x, y) ? app->link_cursor : app->arrow_cursor);
}
