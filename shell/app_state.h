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

enum PaneIndex : uint32_t {
    PANE_MAIN = 0,
    PANE_HOTLINK = 1,
    PANE_ZOOM = 2,
    PANE_SPLASH = 3,
};

// Each feature's state lives in the feature's own folder; the shell only holds it.
struct FrameGridState;
struct HotlinkEditorState;
struct HotlinkPropertiesState;
struct ZoomEditorState;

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
    // The slots of the dialogs that show this project's values, as they were first opened: all of
    // them close as Cancel when another project takes this one's place.
    std::vector<WindowHandle*> project_dialogs;
    uint8_t frame_source_choice = 0;   // Add/Create Animation Frames: 0 files, 1 AVI, 2 zoom
    std::string last_image_folder;     // where the image open dialog starts
    std::string last_project_folder;   // where the project open dialog starts
    FeatureOwner<HotlinkEditorState> hotlink{nullptr, nullptr};
    FeatureOwner<HotlinkPropertiesState> hotlink_properties{nullptr, nullptr};
    FeatureOwner<ZoomEditorState> zoom{nullptr, nullptr};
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
