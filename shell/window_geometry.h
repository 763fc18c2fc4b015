#pragma once
// The main window comes back where the user left it: its position, size and maximized state are
// kept in the settings file when the tool quits and taken again at start. The editors open at
// the size the user last gave them.
#include <optional>
#include <string>

#include "platform/handles.h"

inline constexpr const char* MAIN_WINDOW_KEY = "main_window";
inline constexpr const char* ZOOM_EDITOR_SIZE_KEY = "zoom_editor_size";
inline constexpr const char* HOTLINK_EDITOR_SIZE_KEY = "hotlink_editor_size";

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;   // the client area on the screen, as restored
    bool maximized = false;
};

// "x,y,width,height,maximized" and back. A value that does not read so, or a size below
// `min_width` by `min_height`, gives none: a damaged setting costs the placement, nothing more.
std::string placement_text(const WindowPlacement& placement);
std::optional<WindowPlacement> placement_from_text(const std::string& text, int min_width, int min_height);

// Stores the window's placement (its restored rectangle when maximized).
void remember_main_window_placement(WindowHandle window);
// Puts the window where the settings say; without a stored placement it stays as created.
void restore_main_window_placement(WindowHandle window, int min_width, int min_height);

// Stores the window's client size under `key` as "width,height".
void remember_window_size(WindowHandle window, const char* key);
// The size stored under `key` when it reads as one at least `*width` by `*height` (the size the
// window opens at by default, also its smallest); otherwise the two stay as they are.
void remembered_window_size(const char* key, int* width, int* height);
// The same for a window whose default size depends on what it shows: the stored size counts when
// it is at least `min_width` by `min_height`.
void remembered_window_size(const char* key, int min_width, int min_height, int* width, int* height);
