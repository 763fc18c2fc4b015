/*
 * Keeps a list of tooltip areas in the window record and finds the text for a point in it.
 */
#include "platform/tooltips.h"

#include "platform/qt/window_record.h"

void set_tooltips(WindowHandle window, std::vector<TooltipArea> areas) {
    if (window_record_alive(window)) window->tooltips = std::move(areas);
}

// All four edges count as inside, and where areas overlap the earlier one in the list wins.
std::string tooltip_at(WindowHandle window, int x, int y) {
    if (!window_record_alive(window)) return {};
    for (const TooltipArea& t : window->tooltips)
        if (x >= t.area.left && x <= t.area.right && y >= t.area.top && y <= t.area.bottom) return t.text;
    return {};
}
