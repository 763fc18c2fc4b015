#pragma once
// The undo history of the tool: a step recorded after each operation that changes the project,
// Ctrl+Z to undo and Ctrl+Shift+Z or Ctrl+Y to redo in the main window, and what the rest of the
// tool does when the project goes a step back or forward.
#include <string>

#include "shell/app_state.h"

// A new history from the project as it is: start-up, New and Open.
void history_restart(AppState* app);
// Ends the operation `name` ("Import 3 frames", "Move frame", "Hotlinks"): one step when it
// changed the project, none otherwise.
void history_record(AppState* app, const std::string& name);
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y: true when the key was one of them (and its step was taken).
bool history_key(AppState* app, unsigned key, unsigned modifiers);
// An open hotlink editor is closed first with its edits kept as a step. Then the project goes one
// step back (forward) as an edit in place: changed frames are decoded again, the selection stays
// within the frames, open option dialogs keep what was typed and the window redraws. Nothing
// happens while a frame is being dragged or when there is no step to take.
void undo_step(AppState* app);
void redo_step(AppState* app);
