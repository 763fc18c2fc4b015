#pragma once
// "File Options": the modeless dialog (opened by the toolbar's Options) that edits the project's
// title, author, copyright, description and the applet size.
#include "platform/dialog.h"
#include "shell/app_state.h"

intptr_t file_options_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t lparam);
// Takes the working values from the document into the just created dialog.
void load_file_options(AppState* app);
void refresh_file_options(AppState* app);
void file_options_command(AppState* app, int control_id);
