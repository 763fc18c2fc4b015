#pragma once
// The Animation tab's commands: where new frames come from, importing image files after the
// selected frame, and deleting the selected frame.
#include <string>
#include <vector>

#include "shell/app_state.h"

// The modal "Add/Create Animation Frames": 1 image files, 3 zoom sequences, 0 cancelled.
int choose_frame_source(AppState* app);
// The open dialog for JPEG and GIF files, owned by the window of `owner_pane` (the editors ask
// over themselves), starting in the folder chosen last (which it remembers); nothing when the user
// cancels.
std::vector<std::string> choose_image_files(AppState* app, bool multiple, uint32_t owner_pane = PANE_MAIN);
// Asks for image files and imports them; 0 or the first failure's status.
int import_frames(AppState* app);
// Imports the given files after the selected frame (a drop on the Animation tab).
int import_frame_paths(AppState* app, const std::vector<std::string>& paths);
void delete_selected_frame(AppState* app);
