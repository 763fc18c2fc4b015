/*
 * Keeps the list of clickable records that the tool's windows share, and draws and presses them.
 * Adding goes through one find-or-make step, so repeating a call updates the existing record
 * instead of adding a second one. Removal goes through one helper that also destroys scroll bar
 * windows. Presses and scroll notifications reach the features through the operations table on the
 * state, where an entry may be empty.
 */
#include "shell/buttons.h"

#include <new>

#include "imaging/display_bitmaps.h"
#include "imaging/display_text.h"
#include "platform/dc.h"
#include "platform/scroll_bar.h"
#include "shell/command_ids.h"

namespace {

constexpr int BUTTON_FACE_PRESSED = 200;
constexpr int BUTTON_FACE_RELEASED = 201;
constexpr int FONT_HEIGHT = 9;
constexpr int SCROLL_BAR_THICKNESS = 14;

// Pane, id and kind must all match, so a hot area and a push button with the same id stay separate
// records.
Button* find_kind(AppState* app, uint32_t pane_index, uint32_t command_id, uint32_t kind) {
    for (Button& b : app->buttons)
        if (b.pane_index == pane_index && b.command_id == command_id && b.kind == kind) return &b;
    return nullptr;
}

// The record of that pane, id and kind, made at the head when there is none; null without
// memory.
Button* find_or_make(AppState* app, uint32_t pane_index, uint32_t command_id, uint32_t kind) {
    if (Button* found = find_kind(app, pane_index, command_id, kind)) return found;
    try {
        // If the allocation throws, the list is left as it was, so callers only have to deal with
        // the null result.
        app->buttons.emplace_front();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    Button& made = app->buttons.front();
    made.pane_index = pane_index;
    made.command_id = command_id;
    made.kind = kind;
    return &made;
}

// Removes the records the test picks, with the scroll bar windows of those that are bars.
template <typename Picked>
int remove_picked(AppState* app, Picked picked) {
    // remove_if tests each record once, and the window has to go here, while the record that holds
    // its handle still exists.
    app->buttons.remove_if([&](const Button& b) {
        if (!picked(b)) return false;
        if (b.kind == BUTTON_SCROLL_BAR) destroy_window(b.scroll_window);
        return true;
    });
    return 0;
}

void set_rectangle(Button* b, int left, int top, int right, int bottom) {
    b->left = left;
    b->top = top;
    b->right = right;
    b->bottom = bottom;
}

}   // namespace

// A repeated call moves and relabels the record where it stands in the list. Without an open pane
// the record is still stored, only not drawn.
int add_button(AppState* app, uint32_t pane_index, uint32_t command_id, int left, int top, int right, int bottom,
               const char* label) {
    Button* b = find_or_make(app, pane_index, command_id, BUTTON_PUSH);
    if (!b) return 2;
    set_rectangle(b, left, top, right, bottom);
    b->label = label ? label : "";
    if (Pane* pane = pane_of(app, pane_index)) draw_button(pane, left, top, right, bottom, b->label, false);
    return 0;
}

Button* add_hot_area(AppState* app, uint32_t pane_index, uint32_t command_id, int left, int top, int right,
                     int bottom) {
    Button* b = find_or_make(app, pane_index, command_id, BUTTON_HOT_AREA);
    if (b) set_rectangle(b, left, top, right, bottom);
    return b;
}

// Safe to call repeatedly, as on every resize: the first call creates the window, and later ones
// move it only if x, y or length differ from what the record holds. The thickness is fixed, so
// length 200 gives 14 by 200 when vertical and 200 by 14 when horizontal.
int set_scroll_bar(AppState* app, uint32_t pane_index, uint32_t command_id, int x, int y, int length, int position,
                   int minimum, int maximum, bool vertical) {
    Pane* pane = pane_of(app, pane_index);
    if (!pane || !pane->window) return 1;
    const int width = vertical ? SCROLL_BAR_THICKNESS : length;
    const int height = vertical ? length : SCROLL_BAR_THICKNESS;
    Button* bar = find_kind(app, pane_index, command_id, BUTTON_SCROLL_BAR);
    bool show = false;
    if (!bar) {
        bar = find_or_make(app, pane_index, command_id, BUTTON_SCROLL_BAR);
        if (!bar) return 2;
        bar->scroll_window = create_scroll_bar(pane->window, x, y, width, height, vertical);
        show = true;
    } else if (bar->left != x || bar->top != y || bar->right != length) {
        move_window(bar->scroll_window, x, y, width, height);
        show = true;
    }
    // These fields are what the next call compares against; right holds the length here, not an
    // edge.
    bar->left = x;
    bar->top = y;
    bar->right = length;
    bar->bottom = 0;
    // The range goes in before the position, because Windows holds a position to the bar's current
    // range and would cut one that only the new range allows.
    set_scroll_range(bar->scroll_window, minimum, maximum, false);
    if (show) show_window(bar->scroll_window, true);
    set_scroll_position(bar->scroll_window, position, true);
    return 0;
}

// Ids can repeat across panes, and this returns the newest match from any of them; use
// find_pane_button where the window matters.
Button* find_button(AppState* app, uint32_t command_id) {
    for (Button& b : app->buttons)
        if (b.command_id == command_id) return &b;
    return nullptr;
}

Button* find_pane_button(AppState* app, uint32_t pane_index, uint32_t command_id) {
    for (Button& b : app->buttons)
        if (b.pane_index == pane_index && b.command_id == command_id) return &b;
    return nullptr;
}

int remove_buttons(AppState* app, uint32_t first_id, uint32_t last_id) {
    return remove_picked(app, [&](const Button& b) { return b.command_id >= first_id && b.command_id <= last_id; });
}

int remove_buttons(AppState* app, const CommandRange& range) {
    return remove_picked(app, [&](const Button& b) {
        return b.pane_index == range.pane && b.command_id >= range.first && b.command_id <= range.last;
    });
}

// The bounds span every uint32_t id, so the records of all panes go, scroll bars included.
int remove_all_buttons(AppState* app) { return remove_buttons(app, 0, UINT32_MAX); }

void draw_button(Pane* pane, int left, int top, int right, int bottom, const std::string& label, bool pressed) {
    const int label_width = bitmap_text_width(pane, label);
    draw_resource_bitmap(pane, left, top, right, bottom, pressed ? BUTTON_FACE_PRESSED : BUTTON_FACE_RELEASED);
    // Pressed captions move down and right, so the face seems to sink.
    const int shift = pressed ? 2 : 0;
    // Centres the caption: a face from 10 to 110 with a 40 wide label gives 10 + (100 - 40) / 2 =
    // 40, or 42 when pressed. A label wider than the face starts left of it.
    const int x = left + (right - left - label_width) / 2 + shift;
    const int y = top + (bottom - top - FONT_HEIGHT) / 2 + shift;
    // A pane depth of 0 falls back to the display's own depth.
    const int depth = pane->bits_per_pixel ? pane->bits_per_pixel : display_bits_per_pixel();
    // At 8 bits or fewer the caption is black in both states; above that it is darker while
    // pressed, 48 against 64.
    const uint8_t grey = depth <= 8 ? 0 : pressed ? 48 : 64;
    draw_bitmap_text(pane, x, y, grey, grey, grey, label);
}

bool is_frame_cell(const AppState* app, uint32_t pane_index, uint32_t command_id) {
    const uint32_t cells = app->ops.frame_cell_count ? app->ops.frame_cell_count(app) : 0;
    return pane_index == PANE_MAIN && command_in_range(command_id, CMD_FIRST_FRAME_CELL, cells);
}

// The pressed flag set here is what buttons_mouse_up later looks for. Scroll bars are never
// marked, so a release never dispatches them.
int press_button(AppState* app, Button* record) {
    if (!record) return 1;
    switch (record->kind) {
    case BUTTON_PUSH:
        if (Pane* pane = pane_of(app, record->pane_index))
            draw_button(pane, record->left, record->top, record->right, record->bottom, record->label, true);
        record->pressed = 1;
        break;
    case BUTTON_HOT_AREA:
        record->pressed = 1;
        if (is_frame_cell(app, record->pane_index, record->command_id)) {
            // Note: no frame moves while the hotlink editor is open, as its OK would put its
            // older copy of the frames back.
            if (app->ops.select_frame_cell)
                app->ops.select_frame_cell(app, record->command_id - CMD_FIRST_FRAME_CELL, !app->panes[PANE_HOTLINK]);
            if (app->ops.draw_frame_grid) app->ops.draw_frame_grid(app, app->panes[PANE_MAIN].get(), false);
        }
        break;
    default:   // a scroll bar takes its own mouse input
        break;
    }
    return 0;
}

// Both zoom bars share one handler, which is given the record and can tell them apart by its id.
void route_scroll(AppState* app, Pane* pane, Button* record, unsigned code, unsigned position) {
    if (!record) return;
    ScrollHandler handler = nullptr;
    switch (record->command_id) {
    case SCROLL_GRID_COLUMNS: handler = app->ops.scroll_grid_columns; break;
    case SCROLL_GRID_TRACKS: handler = app->ops.scroll_grid_tracks; break;
    case SCROLL_ZOOM_HORIZONTAL:
    case SCROLL_ZOOM_VERTICAL: handler = app->ops.scroll_zoom_view; break;
    default: break;
    }
    // Null covers both an id with no case above and an operation that has not been set.
    if (handler) handler(app, pane, record, code, position);
}
