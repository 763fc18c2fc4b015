#pragma once
// One clickable thing of any tool window: a drawn push button, an invisible hot area or a scroll
// bar the tool created. All of them live in one list on the AppState (buttons.h operates on it).
#include <cstdint>
#include <list>
#include <string>

#include "platform/handles.h"

enum ButtonKind : uint32_t {
    BUTTON_PUSH = 0,
    BUTTON_HOT_AREA = 1,
    BUTTON_SCROLL_BAR = 5,
};

struct Button {
    uint32_t pane_index = 0;   // 0 main window, 1 hotlink editor, 2 zoom editor
    // Client coordinates, every edge inside. A scroll bar keeps its position in left and top,
    // its length in right, and 0 in bottom.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    uint32_t command_id = 0;
    std::string label;     // push buttons only; empty for none
    int32_t pressed = 0;   // set while the mouse button that pressed it is held
    uint32_t kind = BUTTON_PUSH;
    uint32_t data = 0;   // a hotlink hot area: the hotlink_id it stands for
    // Note: a scroll bar's own window is kept apart from `data`, so that a 32-bit id and a
    // window handle never share one field.
    WindowHandle scroll_window = nullptr;
};

// New records go to the front, so the newest is found first; a list keeps every record where it
// is while others come and go.
using ButtonList = std::list<Button>;
