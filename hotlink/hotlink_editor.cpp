// The Hot Link Editor's window: opening on a working copy, its messages, the rubber band, and
// the three ways it closes.
#include "hotlink/hotlink_editor.h"

#include <algorithm>
#include <utility>

#include "hotlink/hotlink_areas.h"
#include "hotlink/hotlink_properties.h"
#include "imaging/display.h"
#include "imaging/display_context.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "platform/common_dialogs.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/commands.h"
#include "shell/editor_window.h"
#include "shell/history_steps.h"
#include "shell/main_window.h"
#include "shell/pane_paint.h"
#include "shell/project_change.h"
#include "shell/startup.h"
#include "shell/unsaved_work.h"
#include "shell/window_geometry.h"

namespace {

// Replaces a remembered coordinate of 0, each axis on its own: x 0 with y 40 opens at 100, 40.
constexpr uint32_t DEFAULT_WINDOW_POSITION = 100;
constexpr int MIN_TRACK_WIDTH = 100, MIN_TRACK_HEIGHT = 50;

Pane* editor_pane(AppState* app) { return app->panes[PANE_HOTLINK].get(); }

void paint(AppState* app, Pane* pane) {
    const Rect client = client_rect(pane->window);
    // The stored size is brought in line with the client area before drawing, because the picture
    // rectangle and the button positions are computed from it.
    if (uint32_t(client.right) != pane->width || uint32_t(client.bottom) != pane->height)
        update_hotlink_pane_geometry(app, uint32_t(client.right), uint32_t(client.bottom));
    if (!begin_pane_paint(pane)) return;
    redraw_hotlink_editor(app);
    end_pane_paint(pane);
}

bool drag_start(AppState* app, Pane* pane, int x, int y) {
    // A press on the button strip starts no band. In a pane 330 rows high the image area has 300,
    // so y 299 starts one and y 300 does not.
    if (y >= hotlink_image_height(pane)) return false;
    HotlinkEditorState& editor = hotlink_state(app);
    editor.rubber_band_active = true;
    // The raw press position is kept; drag_move and finish_rubber_band relate it to the picture
    // later.
    editor.drag_start_x = x;
    editor.drag_start_y = y;
    return true;
}

void drag_move(AppState* app, Pane* pane, int x, int y) {
    HotlinkEditorState& editor = hotlink_state(app);
    if (editor.rubber_band_active && editor.hotlink_raster) {
        PaneContext context(pane);
        const PixelRect picture = hotlink_editor_picture(app, pane);
        // Repainting the picture and the red frames wipes the band of the previous move before the
        // new one is inverted over them.
        draw_raster(pane, &editor.hotlink_raster->scaled, picture.left, picture.top, picture.right, picture.bottom);
        draw_hotlink_rectangles(app);
        // The band shows what the release will store: both corners held to the picture.
        auto within_x = [&](int at) { return std::clamp(at, picture.left, picture.right); };
        auto within_y = [&](int at) { return std::clamp(at, picture.top, picture.bottom); };
        const int from_x = within_x(editor.drag_start_x), from_y = within_y(editor.drag_start_y);
        const int to_x = within_x(x), to_y = within_y(y);
        // Sorting the corners allows a drag in any direction. With a picture from 10 to 210
        // across, a press at 150 moved to -20 is held to 10 and gives a band from 10 to 150.
        const Rect band{std::min(from_x, to_x), std::min(from_y, to_y), std::max(from_x, to_x), std::max(from_y, to_y)};
        invert_outline(context.dc(), band, PATTERN_DST_INVERT);
    }
}

void finish_rubber_band(AppState* app, Pane* pane, int x, int y) {
    HotlinkEditorState& editor = hotlink_state(app);
    editor.rubber_band_active = false;
    const std::optional<HotlinkRect> drawn =
        hotlink_drawn_rect(editor.drag_start_x, editor.drag_start_y, x, y, hotlink_editor_picture(app, pane));
    // When the drag gives no rectangle, nothing is created, the selection stays as it was and the
    // redraw below removes the band.
    if (drawn) {
        // The selection is kept as edges, the hotlink as position and size: x 2000 with width 3000
        // gives left 2000 and right 5000.
        editor.selection_left = drawn->x;
        editor.selection_top = drawn->y;
        editor.selection_right = drawn->x + drawn->width;
        editor.selection_bottom = drawn->y + drawn->height;
        // The hotlink is created before its properties are known, so that the dialog has an id to
        // work on; cancelling that dialog deletes it again.
        const uint32_t id = hotlink_create(editor.hotlink_document.get(), editor.hotlink_image_kind,
                                           ACTION_REPLACE_FILE, editor.hotlink_frame, editor.hotlink_frame, drawn->x,
                                           drawn->y, drawn->width, drawn->height, nullptr, nullptr);
        if (id != 0) {
            // Must be set before the dialog opens, which fills itself from the selected hotlink
            // and remembers this id for its Cancel.
            editor.selected_hotlink = id;
            open_hotlink_properties_for_drawn(app);
        }
    }
    redraw_hotlink_editor(app);
}

void drag_end(AppState* app, Pane* pane, int x, int y) {
    // A release without a band, such as one after a press on the strip, is ignored.
    if (hotlink_state(app).rubber_band_active) finish_rubber_band(app, pane, x, y);
}

// Reading the mark also clears it, so one destruction is reported once.
bool destroyed_by_own_handling(AppState* app) { return std::exchange(hotlink_state(app).window_destroyed, false); }

}   // namespace

// The working copy is made first, then the window, then the pane. If the copy or the window cannot
// be made, no working copy remains and hotlink_editor_holds_edits answers false.
void open_hotlink_editor(AppState* app, uint32_t frame, int outer_width, int outer_height) {
    HotlinkEditorState& editor = hotlink_state(app);
    editor.hotlink_frame = frame;
    editor.hotlink_image_kind = MEDIA_ANIMATION;
    // A size the user gave the editor wins over the one offered for the frame.
    remembered_window_size(HOTLINK_EDITOR_SIZE_KEY, MIN_TRACK_WIDTH, MIN_TRACK_HEIGHT, &outer_width, &outer_height);
    // A mark left over from an earlier close would otherwise be reported for the new window.
    editor.window_destroyed = false;
    editor.hotlink_document = document_clone(app->document.get());
    if (!editor.hotlink_document) return;
    if (editor.hotlink_window_x == 0) editor.hotlink_window_x = DEFAULT_WINDOW_POSITION;
    if (editor.hotlink_window_y == 0) editor.hotlink_window_y = DEFAULT_WINDOW_POSITION;
    editor.selected_hotlink_index = 0;
    // Zero means that nothing is chosen yet; build_hotlink_areas then selects the first area it
    // adds.
    editor.selected_hotlink = 0;
    editor.rubber_band_active = false;
    WindowHandle window =
        create_window(HOTLINK_WINDOW_CLASS, HOTLINK_EDITOR_TITLE, WINDOW_OVERLAPPED, int(editor.hotlink_window_x),
                      int(editor.hotlink_window_y), outer_width, outer_height, nullptr, 0);
    if (!window) {
        editor.hotlink_document.reset();
        return;
    }
    // The pane must be in place before the window is shown, because redraw_hotlink_editor draws
    // nothing without it.
    app->panes[PANE_HOTLINK] = std::make_unique<Pane>();
    app->panes[PANE_HOTLINK]->window = window;
    const Rect client = client_rect(window);
    update_hotlink_pane_geometry(app, uint32_t(client.right), uint32_t(client.bottom));
    show_window(window, true);
    update_window(window);
}

int update_hotlink_pane_geometry(AppState* app, uint32_t width, uint32_t height) {
    return update_pane_geometry(app, PANE_HOTLINK, width, height);
}

intptr_t hotlink_editor_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam) {
    // Built on the first call and kept for later ones. The close entry passes false for destroy,
    // so that path releases the editor's state without destroying the window itself.
    static const EditorWindow HOTLINK_WINDOW{
        .pane_index = PANE_HOTLINK,
        .min_width = MIN_TRACK_WIDTH,
        .min_height = MIN_TRACK_HEIGHT,
        .resized = [](AppState* app, uint32_t width,
                      uint32_t height) { update_hotlink_pane_geometry(app, width, height); },
        .moved =
            [](AppState* app, int32_t left, int32_t top) {
                // A negative position wraps in the unsigned field and comes back through the int
                // conversion at opening: -8 is stored as 4294967288 and opens at -8.
                hotlink_state(app).hotlink_window_x = uint32_t(left);
                hotlink_state(app).hotlink_window_y = uint32_t(top);
            },
        .paint = paint,
        .close = [](AppState* app) { discard_hotlink_edits(app, false); },
        .drag_start = drag_start,
        .drag_move = drag_move,
        .drag_end = drag_end,
        .own_message = nullptr,
        .destroyed = destroyed_by_own_handling,
        .before_close = settle_hotlink_edits,
        .size_key = HOTLINK_EDITOR_SIZE_KEY,
        .escape_button = CMD_HOTLINK_CANCEL,
        .delete_button = CMD_DELETE_HOTLINK,
    };
    return editor_window_procedure(HOTLINK_WINDOW, window, message, wparam, lparam);
}

bool hotlink_editor_holds_edits(const AppState* app) {
    const Document* editing = hotlink_state(app).hotlink_document.get();
    // The answer comes from comparing the two documents, so no separate changed flag has to be
    // kept in step with the edits.
    return editing && app->document && !document_same(*editing, *app->document);
}

bool settle_hotlink_edits(AppState* app) {
    if (!hotlink_editor_holds_edits(app)) return true;
    switch (ask_keep_editor_work(editor_pane(app), HOTLINK_EDITOR_TITLE)) {
    case ANSWER_KEEP: begin_project_change(app); return true;
    case ANSWER_DISCARD: discard_hotlink_edits(app, true); return true;
    // Cancel and other answers leave the working copy and the window untouched.
    default: return false;
    }
}

void accept_hotlink_edits(AppState* app, bool destroy) {
    // The working copy is the same project with the editor's hotlinks: it goes in as an edit in
    // place, so open dialogs, the grid's scroll position and the decoded frames all stay.
    std::unique_ptr<Document> before;
    if (hotlink_state(app).hotlink_document) {
        // The old project is held here through the swap, because project_edited_in_place needs it
        // next to the new one. Without a working copy there is no swap and the editor just closes.
        before = std::move(app->document);
        app->document = std::move(hotlink_state(app).hotlink_document);
    }
    close_hotlink_editor(app, destroy);
    if (!before) return;
    project_edited_in_place(app, *before);
    // Freed only after the comparison with the new project is over.
    document_free(std::move(before));
    // Everything done in the editor up to OK becomes one history step.
    history_record(app, "Hotlinks");
}

void discard_hotlink_edits(AppState* app, bool destroy) {
    // From here on hotlink_editor_holds_edits answers false, so settle_hotlink_edits asks no more
    // questions about this copy.
    if (hotlink_state(app).hotlink_document) document_free(std::move(hotlink_state(app).hotlink_document));
    close_hotlink_editor(app, destroy);
}

// Leaves the working copy alone: callers take it over or free it before they come here.
void close_hotlink_editor(AppState* app, bool destroy) {
    remove_buttons(app, HOTLINK_AREA_IDS);
    remove_buttons(app, HOTLINK_EDITOR_IDS);
    hotlink_state(app).hotlink_area_count = 0;
    hotlink_state(app).rubber_band_active = false;
    // Note: the dialog is closed on every path, the close box too, where the window manager
    // would take the owned dialog along but leave its handle behind in the state.
    close_hotlink_properties(app);
    Pane* pane = editor_pane(app);
    if (destroy && pane) {
        // Set before the window goes, so that the mark is already there if the destruction is
        // handled while destroy_window is still running.
        hotlink_state(app).window_destroyed = true;
        destroy_window(pane->window);
    }
    // The slot is read afresh instead of using the pointer from above, since handling the
    // destruction may already have emptied it.
    if (app->panes[PANE_HOTLINK]) free_pane(app->panes[PANE_HOTLINK]);
    // The redraw copies a picture only when none is held, so keeping this one would show the old
    // frame at the next opening.
    hotlink_state(app).hotlink_raster.reset();
}
