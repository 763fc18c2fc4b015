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
// What "Enter Zoom Frames" answers for one rectangle; not confirmed on Cancel.
struct ZoomFramesAnswer {
    bool confirmed = false;
    uint16_t frames = 0;
    uint8_t progression = 0;   // 0 linear, 1 geometric, 2 trigonometric
    uint8_t level = 0;         // JPEG compression level
};
using ZoomFramesQuestion = ZoomFramesAnswer (*)(AppState* app, unsigned frames, unsigned progression, unsigned level);
using DialogHandler = void (*)(AppState* app, int control_id);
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
    AppSizedOpen open_hotlink_editor = nullptr;
    AppCommand redraw_hotlink_editor = nullptr;
    AppCommand delete_hotlink = nullptr;
    AppCloseCommand accept_hotlink_edits = nullptr;
    AppCloseCommand discard_hotlink_edits = nullptr;
    AppCloseCommand close_hotlink_editor = nullptr;
    AppCommand open_hotlink_properties = nullptr;
    // Zoom editor
    WindowProc zoom_editor_procedure = default_window_proc;
    AppSizedOpen open_zoom_editor = nullptr;
    AppCommand redraw_zoom_view = nullptr;
    ScrollHandler scroll_zoom_view = nullptr;
    AppCommand import_zoom_image = nullptr;
    AppCommand delete_zoom = nullptr;
    AppCloseCommand generate_zoom_sequences = nullptr;
    AppCloseCommand close_zoom_editor = nullptr;
    ZoomFramesQuestion ask_zoom_frames = nullptr;
    // Handlers of deferred dialog notifications, one per dialog.
    DialogHandler add_frames_command = nullptr;
    DialogHandler animation_options_command = nullptr;
    DialogHandler file_options_command = nullptr;
    DialogHandler hotlink_properties_command = nullptr;
    DialogHandler image_effects_command = nullptr;
    DialogHandler transition_options_command = nullptr;
    DialogHandler zoom_frames_command = nullptr;
    DialogHandler zoom_sizes_command = nullptr;
};
