#pragma once
// "File Options": the modeless dialog (opened by the toolbar's Options) that edits the project's
// title, author, copyright, description and the applet size.
#include "shell/app_state.h"

// Opens the dialog with the project's values, or brings the open one forward.
void open_file_options(AppState* app);
void refresh_file_options(AppState* app);
void file_options_command(AppState* app, int control_id);
