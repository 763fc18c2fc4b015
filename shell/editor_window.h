#pragma once
// The window procedure the editor windows share: their smallest size, which window is theirs,
// the remembered position, painting, the mouse buttons and the close box. Each editor supplies
// what it does on these, and may take any message first.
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
    void (*mouse_down)(AppState* app, Pane* pane, int x, int y);
    void (*mouse_up)(AppState* app, Pane* pane, int x, int y);
    void (*mouse_move)(AppState* app, Pane* pane, int x, int y);
    // Sees every message of the editor's own window first; true when `*result` answers it.
    bool (*own_message)(AppState* app, Pane* pane, unsigned message, uintptr_t wparam, intptr_t lparam,
                        intptr_t* result);
    // True once, after the editor's own handling destroyed the window.
    bool (*destroyed)(AppState* app);
};

intptr_t editor_window_procedure(const EditorWindow& editor, WindowHandle window, unsigned message, uintptr_t wparam,
                                 intptr_t lparam);
