/*
 * One table of commands feeds the key handler, the popup menu and the tooltips, so a name or key
 * changed there changes in all three. Key presses and menu choices both end in run_tool_command,
 * which passes New, Open and Publish on to run_main_command and starts the other commands
 * directly.
 */
#include "shell/shortcuts.h"

#include "platform/popup_menu.h"
#include "platform/tooltips.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "shell/help_page.h"
#include "shell/preview_command.h"
#include "shell/project_change.h"
#include "shell/save_command.h"

namespace {

// A letter key's code is its own character, so 'S' gives "S". A key without a printable character
// needs a case of its own, as the two function keys have.
std::string key_name(unsigned key) {
    if (key == KEY_F1) return "F1";
    if (key == KEY_F12) return "F12";
    return std::string(1, char(key));
}

// The command's name without the dots of a dialog, and its key: "Open (Ctrl+O)".
std::string tooltip_of(ToolCommand command) {
    for (const Shortcut& s : tool_shortcuts())
        if (s.command == command) {
            std::string name = s.name;
            if (name.ends_with("...")) name.resize(name.size() - 3);
            const std::string key = shortcut_text(s);
            return key.empty() ? name : name + " (" + key + ")";
        }
    return {};
}

void quit(AppState* app) {
    // Posted, so that the window is not destroyed under the key handler that asked for it.
    if (Pane* pane = app->panes[PANE_MAIN].get()) post_message(pane->window, MSG_CLOSE, 0, 0);
}

}   // namespace

const std::vector<Shortcut>& tool_shortcuts() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The order matters: show_tool_menu puts its separators before Publish and before Help.
    static const std::vector<Shortcut> shortcuts = {
        {TOOL_NEW, "New", 'N', MOUSE_CONTROL},   {TOOL_OPEN, "Open...", 'O', MOUSE_CONTROL},
        {TOOL_SAVE, "Save", 'S', MOUSE_CONTROL}, {TOOL_SAVE_AS, "Save As...", 'S', MOUSE_CONTROL | MOUSE_SHIFT},
        {TOOL_PUBLISH, "Publish...", 0, 0},      {TOOL_PREVIEW, "Preview in browser", KEY_F12, 0},
        {TOOL_HELP, "Help", KEY_F1, 0},          {TOOL_QUIT, "Quit", 'Q', MOUSE_CONTROL},
    };
    return shortcuts;
}

std::string shortcut_text(const Shortcut& shortcut) {
    if (!shortcut.key) return {};
    std::string text;
    if (shortcut.modifiers & MOUSE_CONTROL) text += "Ctrl+";
    if (shortcut.modifiers & MOUSE_SHIFT) text += "Shift+";
    return text + key_name(shortcut.key);
}

void set_toolbar_tooltips(AppState* app) {
    Pane* pane = app->panes[PANE_MAIN].get();
    if (!pane) return;
    const std::pair<uint32_t, ToolCommand> toolbar[] = {
        {CMD_NEW, TOOL_NEW}, {CMD_OPEN, TOOL_OPEN}, {CMD_OPTIONS, TOOL_NONE}, {CMD_PUBLISH, TOOL_PUBLISH}};
    std::vector<TooltipArea> tips;
    // A button that is not found gets no tooltip. The options button has no entry in the table:
    // its TOOL_NONE is 0, which selects the fixed text.
    for (const auto& [id, command] : toolbar)
        if (const Button* b = find_pane_button(app, PANE_MAIN, id))
            tips.push_back({{b->left, b->top, b->right, b->bottom}, command ? tooltip_of(command) : "File Options"});
    set_tooltips(pane->window, std::move(tips));
}

bool shortcut_key(AppState* app, unsigned key, unsigned modifiers) {
    // Other modifier bits are dropped, then the rest must match exactly: Ctrl+S and Ctrl+Shift+S
    // share a key and differ only here, and Ctrl+F12 matches nothing. Entries with key 0 are
    // passed over.
    const unsigned held = modifiers & (MOUSE_CONTROL | MOUSE_SHIFT);
    for (const Shortcut& s : tool_shortcuts())
        if (s.key && s.key == key && s.modifiers == held) {
            run_tool_command(app, s.command);
            return true;
        }
    return false;
}

void show_tool_menu(AppState* app, int x, int y) {
    Pane* pane = app->panes[PANE_MAIN].get();
    if (!pane) return;
    std::vector<MenuItem> items;
    for (const Shortcut& s : tool_shortcuts()) {
        // Separators between the file commands, the publishing ones, and the rest.
        if (s.command == TOOL_PUBLISH || s.command == TOOL_HELP) items.push_back({});
        items.push_back({int(s.command), s.name, shortcut_text(s)});
    }
    const int chosen = popup_menu(pane->window, x, y, items);
    // The item numbers are the command values, which start at 1, so 0 is free to mean that nothing
    // was chosen.
    if (chosen) run_tool_command(app, ToolCommand(chosen));
}

void run_tool_command(AppState* app, ToolCommand command) {
    switch (command) {
    case TOOL_NEW: run_main_command(app, CMD_NEW); break;
    case TOOL_OPEN: run_main_command(app, CMD_OPEN); break;
    case TOOL_PUBLISH: run_main_command(app, CMD_PUBLISH); break;
    case TOOL_SAVE:
        // An open hotlink editor holds edits that the document does not have yet; without this
        // call the file would be written without them.
        begin_project_change(app);
        save_project(app);
        break;
    case TOOL_SAVE_AS:
        begin_project_change(app);
        save_project_as(app);
        break;
    case TOOL_PREVIEW:
        begin_project_change(app);
        preview_in_browser(app);
        break;
    case TOOL_HELP: show_help_page(app); break;
    case TOOL_QUIT: quit(app); break;
    case TOOL_NONE: break;
    }
}
