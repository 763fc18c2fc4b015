#pragma once
// The one application-state record, the panes of the tool's windows, and their lifecycle. Every
// window and dialog procedure reaches the state through g_app.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/pane.h"
#include "imaging/raster.h"
#include "imaging/raster_cache.h"
#include "model/animation_settings.h"
#include "model/history.h"
#include "model/records.h"
#include "platform/handles.h"
#include "shell/button.h"
#include "shell/dialog_queue.h"
#include "shell/feature_owner.h"
#include "shell/operations.h"
#include "shell/saved_project.h"

struct FrameGridState;

enum PaneIndex : uint32_t {
    PANE_MAIN = 0,
    PANE_HOTLINK = 1,
    PANE_ZOOM = 2,
    PANE_SPLASH = 3,
};

// Room in the zoom editor's rectangle tables.
constexpr int ZOOM_TABLE_SIZE = 100;

// The zoom editor's fields: source picture, rubber band, view and the rectangles with their
// settings.
struct ZoomEditorState {
    std::vector<uint8_t> zoom_file_bytes;           // the imported file, read whole
    uint32_t zoom_file_kind = 0;                    // 0 GIF; bit 0 JPEG name; bit 1 BMP name
    std::unique_ptr<RasterCacheEntry> zoom_image;   // kept outside the raster cache
    int32_t zoom_drag_x = 0;
    int32_t zoom_drag_y = 0;
    bool zoom_drag_active = false;
    uint32_t zoom_count = 0;   // at most ZOOM_TABLE_SIZE
    int32_t selected_zoom = 0;
    int32_t zoom_window_x = 0;   // 0 stands for 100
    int32_t zoom_window_y = 0;
    int32_t band_left = 0;
    int32_t band_right = 0;
    int32_t band_top = 0;
    int32_t band_bottom = 0;
    uint32_t zoom_scroll_x = 0;
    uint32_t zoom_scroll_y = 0;
    uint32_t zoom_image_height = 0;
    uint32_t zoom_view_height = 0;
    uint32_t zoom_image_width = 0;
    uint32_t zoom_view_width = 0;
    std::array<uint32_t, ZOOM_TABLE_SIZE> zoom_left{};   // picture pixels, right/bottom excluded
    std::array<uint32_t, ZOOM_TABLE_SIZE> zoom_right{};
    std::array<uint32_t, ZOOM_TABLE_SIZE> zoom_top{};
    std::array<uint32_t, ZOOM_TABLE_SIZE> zoom_bottom{};
    std::array<uint16_t, ZOOM_TABLE_SIZE> zoom_frames{};
    std::array<uint8_t, ZOOM_TABLE_SIZE> zoom_progression{};   // 0 linear, 1 geometric, 2 trig
    std::array<uint8_t, ZOOM_TABLE_SIZE> zoom_level{};         // JPEG compression level
    // The image size chosen last; 0 x 0 when the images keep their own sizes. Full width, as a
    // strip of a GIF may be wider than 16 bits hold.
    uint32_t zoom_target_width = 0;
    uint32_t zoom_target_height = 0;
    // While a generation runs the editor takes no input; what would take the project or the
    // source picture away meanwhile (New, Open, closing) stops the run instead, and a close asked
    // for meanwhile happens once the run has ended.
    bool zoom_generating = false;
    bool zoom_stop_requested = false;
    bool zoom_close_requested = false;
    bool zoom_window_destroyed = false;   // the editor's own handling destroyed its window
};

// The hotlink editor: its working copy of the project, the frame it shows, the rubber band and
// the selected hotlink.
struct HotlinkEditorState {
    std::unique_ptr<Document> hotlink_document;   // the editor's working copy
    uint32_t hotlink_frame = 0;
    uint8_t hotlink_image_kind = 0;
    // The frame's picture copied out of the raster cache, with its copy scaled to the image area.
    std::unique_ptr<RasterCacheEntry> hotlink_raster;
    int32_t drag_start_x = 0;
    int32_t drag_start_y = 0;
    bool rubber_band_active = false;
    uint32_t hotlink_area_count = 0;   // hot areas 0x3000 upward in the hotlink editor
    int32_t selected_hotlink_index = 0;
    uint32_t hotlink_window_x = 0;   // 0 stands for 100
    uint32_t hotlink_window_y = 0;
    uint32_t selected_hotlink = 0;   // hotlink_id
    // In ten-thousandths of the picture width (left, right) and height (top, bottom).
    int32_t selection_left = 0;
    int32_t selection_right = 0;
    int32_t selection_top = 0;
    int32_t selection_bottom = 0;
    bool window_destroyed = false;   // the editor's own OK or Cancel destroyed its window
};

// The Hotlink Properties dialog's values, kept between openings.
struct HotlinkPropertiesState {
    uint8_t link_action = 0;   // action code: 0 replace file, 1 play audio, 2 link to HTML
    std::string file_text;
    std::string audio_text;
    std::string url_text;
    std::string target_frame_text;
    std::string tooltip_text;   // read from its field but stored nowhere
    bool copy_to_column = false;
    bool copy_to_row = false;
    bool copy_to_all = false;
    uint32_t filled_for = 0;   // the hotlink id the dialog shows; OK writes to it only
};

// The tool's dialogs while they are open; null while closed. A modeless dialog's working values
// live on its window (shell/modeless_dialog.h).
struct OpenDialogs {
    WindowHandle add_frames_dialog = nullptr;
    WindowHandle animation_options_dialog = nullptr;
    WindowHandle image_effects_dialog = nullptr;
    WindowHandle file_options_dialog = nullptr;
    WindowHandle transition_options_dialog = nullptr;
    WindowHandle hotlink_properties_dialog = nullptr;
    WindowHandle zoom_frames_dialog = nullptr;
    WindowHandle zoom_sizes_dialog = nullptr;
};

struct AppState {
    // 0 main window, 1 hotlink editor, 2 zoom editor, 3 splash; empty while not open.
    std::array<std::unique_ptr<Pane>, 4> panes;
    ButtonList buttons;
    RasterCache raster_cache;
    uint32_t current_tab = 0;
    // The Animation tab's frame grid, made and reached by the grid itself.
    FeatureOwner<FrameGridState> grid{nullptr, nullptr};
    std::unique_ptr<Document> document;   // never empty while the main window exists
    History history;                      // the document's states for undo and redo
    SavedProject saved;                   // the current project file and what it holds
    OpenDialogs dialogs;
    uint8_t frame_source_choice = 0;   // Add/Create Animation Frames: 0 files, 1 AVI, 2 zoom
    std::string last_image_folder;     // where the image open dialog starts
    std::string last_project_folder;   // where the project open dialog starts
    HotlinkEditorState hotlink;
    HotlinkPropertiesState hotlink_properties;
    ZoomEditorState zoom;
    uint32_t applet_size_chosen = 0;
    CursorHandle arrow_cursor = nullptr;
    CursorHandle link_cursor = nullptr;   // shown over any Button
    CursorHandle wait_cursor = nullptr;
    uint32_t transition_chosen = 0;
    // The main window's own flag: a move or size loop is running, paints draw the bands only.
    bool sizing_in_progress = false;
    DialogQueue dialog_queue;
    ToolOperations ops;
};

// The state every window and dialog procedure works on; set before the first window exists.
extern AppState* g_app;

// Takes a fresh AppState into an empty slot and gives it an empty Document: 0, or 10 when
// there is no memory for the state (2 when there is none for the Document).
int create_app_state(AppState** slot);
void free_app_state(AppState** slot);

// The pane at `pane_index`; null when the index is out of range or that window is not open.
Pane* pane_of(AppState* app, uint32_t pane_index);

int attach_main_pane(AppState* app, WindowHandle window);
int attach_splash_pane(AppState* app, WindowHandle window);
// Stores the main window's outer position and the given client size: 1 without a main pane.
int update_main_pane_geometry(AppState* app, uint32_t width, uint32_t height);
// The same for the pane at `pane_index`: 1 when that window is not open.
int update_pane_geometry(AppState* app, uint32_t pane_index, uint32_t width, uint32_t height);
// Document, raster cache, buttons and the main pane go; a second call finds nothing to do.
void release_main_window_state(AppState* app);
void release_splash_pane(AppState* app);
