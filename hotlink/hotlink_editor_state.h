#pragma once
// The hotlink editor's own state and the Hotlink Properties dialog's values. The shell only holds
// them (AppState::hotlink, AppState::hotlink_properties); the editor makes them on first use.
#include <cstdint>
#include <memory>
#include <string>

#include "imaging/raster_cache.h"
#include "model/records.h"
#include "shell/app_state.h"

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

// Each made on first use.
HotlinkEditorState& hotlink_state(AppState* app);
HotlinkPropertiesState& hotlink_properties_state(AppState* app);
// The editor's state to read; an empty one while the editor has never been used.
const HotlinkEditorState& hotlink_state(const AppState* app);
