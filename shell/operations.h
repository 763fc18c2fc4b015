#pragma once
// The operations the shell reaches in the panels and the editors. The shell sits
// below those parts, so it calls them through this table, which the executable fills in with one
// line per operation (app/main.cpp). An operation left empty does nothing when its command
// arrives.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"

struct AppState;
struct Button;
struct Document;
struct Pane;

using AppCommand = void (*)(AppState* app);
using AppChoice = int (*)(AppState* app);
using AppCloseCommand = void (*)(AppState* app, bool destroy_window);
using AppSizedOpen = void (*)(AppState* app, int outer_width, int outer_height);
using PanelDraw = void (*)(AppState* app, Pane* pane, bool clear_all);
using PointerTrack = void (*)(AppState* app, int x, int y);
using ScrollHandler = void (*)(AppState* app, Pane* pane, Button* bar, unsigned code, unsigned position);
// Whether a feature holds something; asked without changing anything.
using AppQuery = bool (*)(const AppState* app);
// A step that may be refused: false when the user chose to stay (Cancel).
using AppCheck = bool (*)(AppState* app);
using FrameEditorOpen = void (*)(AppState* app, uint32_t frame, int outer_width, int outer_height);
// A hot area of an editor's window released or double-clicked, with the record's id and data;
// the editor tells its own areas by their ids.
using AreaCommand = void (*)(AppState* app, uint32_t id, uint32_t data);
using DialogHandler = void (*)(AppState* app, int control_id);
// A feature's own route for deferred dialog notifications: true when `dialog` is one of its open
// dialogs, whose handler then took the notification.
using DialogRoute = bool (*)(AppState* app, WindowHandle dialog, int control_id);
using FilesDrop = void (*)(AppState* app, const std::vector<std::string>& paths);
using KeyHandler = void (*)(AppState* app, unsigned key, unsigned modifiers);
using WheelHandler = void (*)(AppState* app, int notches, bool horizontal);
using GridCount = uint32_t (*)(const AppState* app);
using GridFlag = bool (*)(const AppState* app);
using FrameCellSelect = void (*)(AppState* app, uint32_t frame, bool drag);
using GridEditFollow = bool (*)(AppState* app, const Document& before);

struct ToolOperations {
    // Thumbnail tab
    PanelDraw draw_thumbnail_panel = nullptr;
    AppCommand open_thumbnail = nullptr;
    AppCommand delete_thumbnail = nullptr;
    AppCommand open_image_effects = nullptr;
    FilesDrop drop_on_thumbnail = nullptr;   // files dropped while the Thumbnail tab is shown
    // Animation tab
    PanelDraw draw_frame_grid = nullptr;
    PointerTrack track_frame_drag = nullptr;
    ScrollHandler scroll_grid_columns = nullptr;
    ScrollHandler scroll_grid_tracks = nullptr;
    AppChoice choose_frame_source = nullptr;   // 1 image files, 3 zoom sequences
    AppChoice import_frames = nullptr;
    AppCommand delete_selected_frame = nullptr;
    AppCommand open_animation_options = nullptr;
    FilesDrop drop_on_animation = nullptr;   // image files dropped on the tab
    KeyHandler frame_grid_key = nullptr;
    AppCommand refresh_option_dialogs = nullptr;   // after the project changed in place
    WheelHandler frame_grid_wheel = nullptr;
    // The grid's own state, which only the grid knows.
    GridCount frame_cell_count = nullptr;          // ids below CMD_FIRST_FRAME_CELL + this are cells
    FrameCellSelect select_frame_cell = nullptr;   // selects the frame; a drag begins or ends
    GridFlag frame_drag_active = nullptr;
    AppCommand end_frame_drag = nullptr;
    // After an edit in place: the selection stays within the frames; true when the grid has drawn
    // again all that the edit changed on screen, so the window need not be drawn whole.
    GridEditFollow grid_follow_edit = nullptr;
    // Composite tab and File Options
    PanelDraw draw_composite_panel = nullptr;
    AppCommand open_transition_options = nullptr;
    AppCommand open_file_options = nullptr;
    // Hotlink editor
    WindowProc hotlink_editor_procedure = default_window_proc;
    FrameEditorOpen open_hotlink_editor = nullptr;   // on that frame of the animation
    AppCommand delete_hotlink = nullptr;
    AppCloseCommand accept_hotlink_edits = nullptr;
    AppCloseCommand discard_hotlink_edits = nullptr;
    AppCloseCommand close_hotlink_editor = nullptr;
    AppQuery hotlink_editor_holds_edits = nullptr;   // its working copy differs from the project
    AppCheck settle_hotlink_edits = nullptr;         // asks Keep / Discard / Cancel when it does
    AreaCommand hotlink_area_released = nullptr;
    AreaCommand hotlink_area_double_clicked = nullptr;
    // Zoom editor
    WindowProc zoom_editor_procedure = default_window_proc;
    AppSizedOpen open_zoom_editor = nullptr;
    ScrollHandler scroll_zoom_view = nullptr;
    AppCommand import_zoom_image = nullptr;
    AppCommand delete_zoom = nullptr;
    AppCommand switch_zoom_scale = nullptr;   // the whole picture in view, or 100 %
    AppCloseCommand generate_zoom_sequences = nullptr;
    AppCloseCommand close_zoom_editor = nullptr;
    AreaCommand zoom_area_released = nullptr;
    AreaCommand zoom_area_double_clicked = nullptr;
    AppCommand stop_zoom_generation = nullptr;   // the project a run adds to is going
    // Handlers of deferred dialog notifications, one per dialog.
    DialogHandler add_frames_command = nullptr;
    DialogHandler animation_options_command = nullptr;
    DialogHandler file_options_command = nullptr;
    DialogHandler image_effects_command = nullptr;
    DialogHandler transition_options_command = nullptr;
    // The routes a feature's connect_* adds for its dialogs, asked in order after those above, so
    // that a new dialog needs nothing of the shell.
    std::vector<DialogRoute> dialog_routes;
};
