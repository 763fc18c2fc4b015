#pragma once
// A small menu of commands popped up at a point of a window. Tests answer it through the test
// driver instead of showing it.
#include <string>
#include <vector>

#include "platform/handles.h"

struct MenuItem {
    int id = 0;             // what popup_menu returns when the item is chosen; 0 draws a separator
    std::string text;       // e.g. "Save As..."
    std::string shortcut;   // shown beside the text, e.g. "Ctrl+Shift+S"; empty for none
};

// Modal at client point (x, y) of the owner; the chosen item's id, 0 when dismissed.
int popup_menu(WindowHandle owner, int x, int y, const std::vector<MenuItem>& items);
