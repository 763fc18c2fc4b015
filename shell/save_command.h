#pragma once
// Save and Save As: the project file alone, written atomically, to the file the project was
// opened from or last saved or published to.
#include <string>

#include "platform/common_dialogs.h"
#include "shell/app_state.h"

// The toolkit's save dialog owned by the main window, asking before an existing file is replaced;
// empty on Cancel and for a path longer than the dialog's buffer would hold (refused, never cut).
std::string ask_save_path(AppState* app, const char* title, FileFilter filter, const char* extension,
                          const std::string& folder, const std::string& name);
// Publish's first dialog, "Save Varnelio File", opened in `folder` with `name` proposed.
std::string ask_project_path(AppState* app, const std::string& folder, const std::string& name);

// Writes the project to `path` under the wait cursor; on success that file becomes the current
// one and the project counts as saved. A failure is told (the project and any previous file stay
// as they were). True when written.
bool write_project_file(AppState* app, const std::string& path);

// Save: to the current file, or Save As when there is none. True when written.
bool save_project(AppState* app);
// Save As: the project dialog, opened at the current file, then the write. False on Cancel.
bool save_project_as(AppState* app);
