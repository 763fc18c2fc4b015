#pragma once
// The window procedure the editor windows share: their smallest size, which window is theirs,
// the remembered position, painting, the close box, Escape and Delete as presses of the editor's
// Cancel and Delete buttons, and the mouse: a press on one of the
// editor's buttons goes to the button, any other press may start the editor's own drag. Each
// editor supplies what it does on these, and may take any message first.
#include <cstdint>

#include "platform/handles.h"
#include "shell/app_state.h"

struct EditorWindow {
    PaneIndex pane_index;
    int min_width, min_height;   // outer size the user can shrink the window to
    void (*resized)(AppState* app, uint32_t width, uint32_t height);
    void (*moved)(AppState* app, int32_t left, int32_t top);   // the outer rectangle's corner
    void (*paint)(AppState* app, Pane* pane);
    void (*close)(AppState* app);
    // A press on no button: true when it started a drag, which then holds the mouse.
    bool (*drag_start)(AppState* app, Pane* pane, int x, int y);
    void (*drag_move)(AppState* app, Pane* pane, int x, int y);
    void (*drag_end)(AppState* app, Pane* pane, int x, int y);
    // Sees every message of the editor's own window first; true when `*result` answers it.
    bool (*own_message)(AppState* app, Pane* pane, unsigned message, uintptr_t wparam, intptr_t lparam,
                        intptr_t* result);
    // True once, after the editor's own handling destroyed the window.
    bool (*destroyed)(AppState* app);
    // Asked before the close box closes the editor: false keeps it open; it may close the editor
    // itself. Null: the close box closes at once.
    bool (*before_close)(AppState* app) = nullptr;
    // The settings key under which a size the user gives the window is kept; null: not kept.
    const char* size_key = nullptr;
    // The push buttons that Escape and Delete press; 0 for none.
    uint32_t escape_button = 0;
    uint32_t delete_button = 0;
};

intptr_t editor_window_procedure(const EditorWindow& editor, WindowHandle window, unsigned message, uintptr_t wparam,
                                 intptr_t lparam);
