#pragma once
// Tooltips for areas of a tool window that the tool draws itself (its buttons are pictures, not
// toolkit widgets): the text shows when the pointer rests over the area.
#include <string>
#include <vector>

#include "platform/handles.h"

struct TooltipArea {
    Rect area;   // client coordinates, right and bottom edges inside
    std::string text;
};

// Replaces the window's tooltip areas; the first area holding the pointer gives the text.
void set_tooltips(WindowHandle window, std::vector<TooltipArea> areas);
// The text shown at client point (x, y); empty where no area is.
std::string tooltip_at(WindowHandle window, int x, int y);
