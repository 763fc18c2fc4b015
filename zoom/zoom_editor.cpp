// The Zoom Sequence Editor's window: opening, its messages, the rubber band that draws a zoom
// rectangle, and closing.
#include "zoom/zoom_editor.h"

#include <algorithm>
#include <utility>

#include "imaging/display.h"
#include "imaging/display_context.h"
#include "platform/common_dialogs.h"
#include "platform/scroll_bar.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/dialog_plumbing.h"
#include "shell/editor_window.h"
#include "shell/pane_paint.h"
#include "shell/startup.h"
#include "shell/unsaved_work.h"
#include "shell/window_geometry.h"
#include "zoom/zoom_dialogs.h"

namespace {

constexpr int32_t DEFAULT_WINDOW_POSITION = 100;
constexpr int MIN_TRACK_WIDTH = 400, MIN_TRACK_HEIGHT = 300;
constexpr CommandRange ZOOM_SCROLL_BARS{PANE_ZOOM, SCROLL_ZOOM_HORIZONTAL, SCROLL_ZOOM_VERTICAL};

Pane* editor_pane(AppState* app) { return app->panes[PANE_ZOOM].get(); }

void update_geometry(AppState* app, uint32_t width, uint32_t height) {
    update_pane_geometry(app, PANE_ZOOM, width, height);
}

void paint(AppState* app, Pane* pane) {
    const Rect client = client_rect(pane->window);
    if (uint32_t(client.right) != pane->width || uint32_t(client.bottom) != pane->height)
        update_geometry(app, uint32_t(client.right), uint32_t(client.bottom));
    if (!begin_pane_paint(pane)) return;
    redraw_zoom_editor(app);
    end_pane_paint(pane);
}

ZoomBand band_of(const ZoomEditorState& zoom) {
    return {zoom.band_left, zoom.band_top, zoom.band_right, zoom.band_bottom};
}

bool drag_start(AppState* app, Pane*, int x, int y) {
    // Note: without a decoded picture the band has no proportions to keep, so no drag starts.
    if (!zoom_source_picture(app) || !current_zoom_view(app).holds(x, y)) return false;
    ZoomEditorState& zoom = zoom_state(app);
    zoom.zoom_drag_active = true;
    zoom.zoom_drag_x = x;
    zoom.zoom_drag_y = y;
    return true;
}

void drag_move(AppState* app, Pane* pane, int x, int y) {
    ZoomEditorState& zoom = zoom_state(app);
    if (zoom.zoom_drag_active && zoom_source_picture(app)) {
        PaneContext context(pane);
        redraw_zoom_view(app);   // wipes the band drawn last
        zoom.band_left = zoom.zoom_drag_x;
        zoom.band_top = zoom.zoom_drag_y;
        zoom.band_right = std::max(x, 0);
        zoom.band_bottom = std::max(y, 0);
        constrain_band(app);
        const ZoomBand band = band_of(zoom);
        const Rect outline{int(std::min(band.left, band.right)), int(std::min(band.top, band.bottom)),
                           int(std::max(band.left, band.right)), int(std::max(band.top, band.bottom))};
        invert_outline(context.dc(), outline, PATTERN_DST_INVERT);
    }
}

// The band as a rectangle of the picture, asked for its settings and added to the table.
void add_drawn_rectangle(AppState* app) {
    ZoomEditorState& zoom = zoom_state(app);
    if (zoom.band_right < zoom.band_left) std::swap(zoom.band_right, zoom.band_left);
    if (zoom.band_bottom < zoom.band_top) std::swap(zoom.band_bottom, zoom.band_top);
    if (zoom.band_right - zoom.band_left <= int32_t(ZOOM_SMALLEST_SIDE) ||
        zoom.band_bottom - zoom.band_top <= int32_t(ZOOM_SMALLEST_SIDE))
        return;
    // Refused before the question, so that no settings are typed for a rectangle that cannot be kept.
    if (zoom.rectangles.size() >= ZOOM_MAX_RECTANGLES) {
        show_message(pane_of(app, PANE_ZOOM), ZOOM_TABLE_FULL_TEXT);
        return;
    }
    const ZoomView view = current_zoom_view(app);
    const ZoomFramesAnswer answer =
        ask_zoom_frames(app, ZOOM_NEW_RECTANGLE.frames, ZOOM_NEW_RECTANGLE.progression, ZOOM_NEW_RECTANGLE.level);
    // The editor may have closed while the question was open.
    if (!answer.confirmed || !editor_pane(app) || zoom.rectangles.size() >= ZOOM_MAX_RECTANGLES) return;
    // The band lies in the view; the rectangle is kept in picture pixels, whatever the scale.
    auto picture_x = [&](int32_t x) { return uint32_t(view.picture_x(x - view.left + zoom.zoom_scroll_x)); };
    auto picture_y = [&](int32_t y) { return uint32_t(view.picture_y(y - view.top + zoom.zoom_scroll_y)); };
    zoom.rectangles.push_back({picture_x(zoom.band_left), picture_x(zoom.band_right), picture_y(zoom.band_top),
                               picture_y(zoom.band_bottom), answer.frames, answer.progression, answer.level});
    zoom.selected_zoom = int32_t(zoom.rectangles.size() - 1);
}

void drag_end(AppState* app, Pane*, int x, int y) {
    ZoomEditorState& zoom = zoom_state(app);
    if (zoom.zoom_drag_active) {
        zoom.zoom_drag_active = false;
        zoom.band_left = zoom.zoom_drag_x;
        zoom.band_top = zoom.zoom_drag_y;
        zoom.band_right = x;
        zoom.band_bottom = y;
        constrain_band(app);
        add_drawn_rectangle(app);
        redraw_zoom_view(app);
    }
}

// Scroll bar notifications carry the thumb position in full from the bar itself.
void route_scroll_message(AppState* app, Pane* pane, uintptr_t wparam, intptr_t lparam) {
    const auto bar = reinterpret_cast<WindowHandle>(lparam);
    for (Button& b : app->buttons)
        if (b.pane_index == PANE_ZOOM && b.kind == BUTTON_SCROLL_BAR && b.scroll_window == bar) {
            route_scroll(app, pane, &b, param_low(wparam), unsigned(scroll_notified_position(bar)));
            return;
        }
}

bool is_user_input(unsigned message) {
    return (message >= MSG_MOUSE_MOVE && message <= MSG_MOUSE_HWHEEL) ||
           (message >= MSG_KEY_DOWN && message <= MSG_CHAR) || message == MSG_HSCROLL || message == MSG_VSCROLL;
}

bool destroyed_by_own_handling(AppState* app) { return std::exchange(zoom_state(app).zoom_window_destroyed, false); }

// The close box with rectangles not made into frames yet: Keep makes them (as OK does), Discard
// lets them go. False keeps the editor open: Cancel, or a Keep whose making did not end.
bool settle_rectangles(AppState* app) {
    if (zoom_state(app).rectangles.empty()) return true;
    switch (ask_keep_editor_work(editor_pane(app), ZOOM_EDITOR_TITLE)) {
    case ANSWER_KEEP: generate_zoom_sequences(app, true); return !editor_pane(app);
    case ANSWER_DISCARD: return true;
    default: return false;
    }
}

// While a run goes, the window only paints: the run reads the picture and the rectangles, and
// the close box stops it. Otherwise the scroll bars' messages go to the view.
bool own_message(AppState* app, Pane* pane, unsigned message, uintptr_t wparam, intptr_t lparam, intptr_t* result) {
    ZoomEditorState& zoom = zoom_state(app);
    if (zoom.zoom_generating) {
        if (message == MSG_CLOSE) zoom.zoom_stop_requested = true;
        *result = 0;
        return message == MSG_CLOSE || is_user_input(message);
    }
    if (message == MSG_HSCROLL || message == MSG_VSCROLL) route_scroll_message(app, pane, wparam, lparam);
    return false;
}

}   // namespace

void open_zoom_editor(AppState* app, int outer_width, int outer_height) {
    ZoomEditorState& zoom = zoom_state(app);
    if (Pane* open = editor_pane(app)) {
        // Note: one window per editor state; a second window would share (and free) its picture.
        show_window(open->window, true);
        activate_window(open->window);
        return;
    }
    zoom.zoom_image.reset();
    zoom.zoom_file_bytes.clear();
    zoom.rectangles.clear();
    zoom.selected_zoom = 0;
    zoom.zoom_fit = true;
    zoom.zoom_drag_active = false;
    zoom.zoom_scroll_x = zoom.zoom_scroll_y = 0;
    zoom.zoom_window_destroyed = false;
    if (zoom.zoom_window_x == 0) zoom.zoom_window_x = DEFAULT_WINDOW_POSITION;
    if (zoom.zoom_window_y == 0) zoom.zoom_window_y = DEFAULT_WINDOW_POSITION;
    WindowHandle window = create_window(ZOOM_WINDOW_CLASS, ZOOM_EDITOR_TITLE, WINDOW_OVERLAPPED, zoom.zoom_window_x,
                                        zoom.zoom_window_y, outer_width, outer_height, nullptr, 0);
    if (!window) return;
    app->panes[PANE_ZOOM] = std::make_unique<Pane>();
    app->panes[PANE_ZOOM]->window = window;
    const Rect client = client_rect(window);
    update_geometry(app, uint32_t(client.right), uint32_t(client.bottom));
    show_window(window, true);
    update_window(window);
}

intptr_t zoom_editor_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam) {
    static const EditorWindow ZOOM_WINDOW{
        .pane_index = PANE_ZOOM,
        .min_width = MIN_TRACK_WIDTH,
        .min_height = MIN_TRACK_HEIGHT,
        .resized = update_geometry,
        .moved =
            [](AppState* app, int32_t left, int32_t top) {
                zoom_state(app).zoom_window_x = left;
                zoom_state(app).zoom_window_y = top;
            },
        .paint = paint,
        .close = [](AppState* app) { close_zoom_editor(app, false); },
        .drag_start = drag_start,
        .drag_move = drag_move,
        .drag_end = drag_end,
        .own_message = own_message,
        .destroyed = destroyed_by_own_handling,
        .before_close = settle_rectangles,
        .size_key = ZOOM_EDITOR_SIZE_KEY,
        .escape_button = CMD_ZOOM_CANCEL,
        .delete_button = CMD_DELETE_ZOOM,
    };
    return editor_window_procedure(ZOOM_WINDOW, window, message, wparam, lparam);
}

void close_zoom_editor(AppState* app, bool destroy) {
    ZoomEditorState& zoom = zoom_state(app);
    if (zoom.zoom_generating) {
        zoom.zoom_stop_requested = true;
        zoom.zoom_close_requested = true;
        return;
    }
    remove_buttons(app, ZOOM_AREA_IDS);
    remove_buttons(app, ZOOM_EDITOR_IDS);
    remove_buttons(app, ZOOM_SCROLL_BARS);
    zoom.zoom_drag_active = false;
    Pane* pane = editor_pane(app);
    if (destroy && pane) {
        destroy_window(pane->window);
        // Set after the window went, as its own MSG_DESTROY passes through the procedure too.
        zoom.zoom_window_destroyed = true;
    }
    zoom.zoom_file_bytes = {};
    if (app->panes[PANE_ZOOM]) free_pane(app->panes[PANE_ZOOM]);
    zoom.zoom_image.reset();
}
