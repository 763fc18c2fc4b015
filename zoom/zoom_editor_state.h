#pragma once
// The zoom editor's own state: the source picture, the rubber band, the view and the rectangles.
// The shell only holds it (AppState::zoom); the editor makes it on first use.
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/raster_cache.h"
#include "shell/app_state.h"
#include "zoom/zoom_plan.h"

struct ZoomEditorState {
    std::vector<uint8_t> zoom_file_bytes;           // the imported file, read whole
    std::unique_ptr<RasterCacheEntry> zoom_image;   // kept outside the raster cache; `scaled` is the fitted view
    int32_t zoom_drag_x = 0;
    int32_t zoom_drag_y = 0;
    bool zoom_drag_active = false;
    // The zoom rectangles in picture pixels (right and bottom excluded) with their settings, in
    // the order they were drawn; at most ZOOM_MAX_RECTANGLES, a rule the drag keeps.
    std::vector<ZoomRectangle> rectangles;
    int32_t selected_zoom = 0;
    int32_t zoom_window_x = 0;   // 0 stands for 100
    int32_t zoom_window_y = 0;
    int32_t band_left = 0;
    int32_t band_right = 0;
    int32_t band_top = 0;
    int32_t band_bottom = 0;
    // View pixels (the picture as shown) at the view's origin.
    uint32_t zoom_scroll_x = 0;
    uint32_t zoom_scroll_y = 0;
    uint32_t zoom_image_height = 0;
    uint32_t zoom_view_height = 0;
    uint32_t zoom_image_width = 0;
    uint32_t zoom_view_width = 0;
    // A picture larger than the view is shown whole, scaled down, until the user asks for 100 %.
    bool zoom_fit = true;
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

// The editor's state, made on first use.
ZoomEditorState& zoom_state(AppState* app);
// The state to read; an empty one while the editor has never been used.
const ZoomEditorState& zoom_state(const AppState* app);
