#pragma once
// The command dispatcher shared by all working windows, the double-click router, and the
// project-level commands of the main window.
#include <string>

#include "shell/app_state.h"

// Runs the operation of a released record; (x, y) is the release point. 1 for a null record.
// A main-window push button begins a change of the project (see project_change.h).
int dispatch_command(AppState* app, Button* record, int x, int y);
// Runs the double-click action of a record. 1 for a null record.
int route_double_click(AppState* app, Button* record, int x, int y);

// A thumbnail or any media item, hotlink table or action table; file information alone is not
// work that New or quitting would lose.
bool document_holds_work(const Document* doc);
// A main-window command (CMD_NEW, CMD_OPEN, CMD_PUBLISH) given by key or menu: it runs as its
// toolbar button would, an open hotlink editor's edits kept first.
void run_main_command(AppState* app, uint32_t id);
// New: asks first when the project differs from its file; Cancel (or a failed save) changes
// nothing.
void new_project(AppState* app);
// The Open file dialog and the load; a cancelled or unreadable file leaves the document. The Open
// command asks first, as New does.
void open_project(AppState* app);
// A project dropped on the window: asks first as New does, then loads it.
void open_dropped_project(AppState* app, const std::string& path);
// Loads the project at `path` under the wait cursor in place of the document; false, with the
// document kept, when the file cannot be opened.
bool load_project(AppState* app, const std::string& path);
