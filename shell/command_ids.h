#pragma once
// Command ids of the Buttons of every window, the id ranges each window rebuilds, and the timers.
#include <cstdint>

#include "shell/app_state.h"

enum CommandId : uint32_t {
    CMD_NEW = 16,
    CMD_OPEN = 17,
    CMD_OPTIONS = 18,
    CMD_PUBLISH = 19,
    CMD_OPEN_THUMBNAIL = 272,
    CMD_DELETE_THUMBNAIL = 273,
    CMD_IMAGE_EFFECTS = 274,
    CMD_ADD_FRAME = 784,
    CMD_DELETE_FRAME = 785,
    CMD_ANIMATION_OPTIONS = 786,
    CMD_TRANSITION_OPTIONS = 1040,
    CMD_FIRST_TAB = 4144,   // the six tabs: 4144 + tab
    CMD_DELETE_HOTLINK = 4880,
    CMD_HOTLINK_OK = 4881,
    CMD_HOTLINK_CANCEL = 4882,
    CMD_IMPORT_ZOOM_IMAGE = 5136,
    CMD_DELETE_ZOOM = 5137,
    CMD_ZOOM_SCALE = 5138,   // "100 %" or "Fit": the picture at its own size or whole in view
    CMD_ZOOM_OK = 5139,
    CMD_ZOOM_CANCEL = 5140,
    CMD_FIRST_FRAME_CELL = 8192,   // 8192 + frame index
    CMD_FIRST_HOTLINK_AREA = 0x3000,
    CMD_FIRST_ZOOM_AREA = 0x4000,
    SCROLL_ZOOM_HORIZONTAL = 92,
    SCROLL_ZOOM_VERTICAL = 93,
    SCROLL_GRID_COLUMNS = 98,
    SCROLL_GRID_TRACKS = 99,
};

constexpr uint32_t TAB_COUNT = 6;
enum TabIndex : uint32_t { THUMBNAIL_TAB = 0, ANIMATION_TAB = 1, COMPOSITE_TAB = 5 };

// Ranges a window removes before it rebuilds them, each within its own pane: frame cells run on
// past 0x2FFF once a grid holds 4096 frames (zoom sequences make that many), where the hotlink
// and zoom editors' areas start, and neither may take the other's records away.
struct CommandRange {
    uint32_t pane;
    uint32_t first;
    uint32_t last;
};
// Every record of the main window: what a tab switch and New take away, leaving the editors' own.
constexpr CommandRange MAIN_WINDOW_IDS{PANE_MAIN, 0, UINT32_MAX};
constexpr CommandRange THUMBNAIL_PANEL_IDS{PANE_MAIN, 272, 511};
constexpr CommandRange ANIMATION_PANEL_IDS{PANE_MAIN, 784, 1023};
// Note: every frame cell there can be, not only the first 1025, so no cell of a long grid is
// left behind when the grid is rebuilt.
constexpr CommandRange FRAME_CELL_IDS{PANE_MAIN, CMD_FIRST_FRAME_CELL, UINT32_MAX};
constexpr CommandRange HOTLINK_EDITOR_IDS{PANE_HOTLINK, 4880, 5119};
constexpr CommandRange HOTLINK_AREA_IDS{PANE_HOTLINK, 0x3000, 0x3400};
constexpr CommandRange ZOOM_EDITOR_IDS{PANE_ZOOM, 5136, 5375};
constexpr CommandRange ZOOM_AREA_IDS{PANE_ZOOM, 0x4000, 0x4400};

enum TimerId : unsigned {
    TIMER_DIALOG_NOTIFICATIONS = 3136,   // main window, every 100 ms
    TIMER_SPLASH = 3137,                 // splash window, once after 2 s
};

// Whether `id` is one of the `count` ids of a range that starts at `first` (frame cells, hotlink
// and zoom areas, tabs).
inline bool command_in_range(uint32_t id, uint32_t first, uint32_t count) { return id >= first && id - first < count; }
