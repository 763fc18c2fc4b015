#pragma once
// The main window's commands by key and by its small menu (a right click where no button is):
// New, Open, Save, Save As, Publish, Preview in browser, Help and Quit. The toolbar keeps its four
// buttons; the menu and the keys reach the rest.
#include <string>
#include <vector>

#include "shell/app_state.h"

enum ToolCommand : int {
    TOOL_NONE = 0,
    TOOL_NEW,
    TOOL_OPEN,
    TOOL_SAVE,
    TOOL_SAVE_AS,
    TOOL_PUBLISH,
    TOOL_PREVIEW,
    TOOL_HELP,
    TOOL_QUIT,
};

struct Shortcut {
    ToolCommand command;
    const char* name;     // as the menu and the help page show it
    unsigned key;         // KEY_* code, 0 for none
    unsigned modifiers;   // MOUSE_CONTROL | MOUSE_SHIFT as held
};

// Every command of the menu, in its order.
const std::vector<Shortcut>& tool_shortcuts();
// "Ctrl+Shift+S", "F1"; empty for a command without a key.
std::string shortcut_text(const Shortcut& shortcut);
// The toolbar buttons' tooltips name each command with its key, e.g. "New (Ctrl+N)"; set over
// the buttons where the last drawing put them.
void set_toolbar_tooltips(AppState* app);

// A key pressed in the main window: true when it was a command's key, which then ran.
bool shortcut_key(AppState* app, unsigned key, unsigned modifiers);
// Pops the menu up at client point (x, y) of the main window and runs what the user chose.
void show_tool_menu(AppState* app, int x, int y);
void run_tool_command(AppState* app, ToolCommand command);
