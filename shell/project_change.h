#pragma once
// The one way the project changes. Every path that changes it (main-window commands, a dialog's
// OK, drops, grid keys, zoom generation, undo and redo) first calls begin_project_change, and
// afterwards tells the rest of the tool which kind of change it was:
// - a replacement (New, Open, a dropped project): another project takes the place of this one,
//   and everything that belonged to the old one goes;
// - an edit in place (the hotlink editor's OK, undo, redo): the same project changed, so open
//   dialogs keep what was typed in them, the grid keeps its scroll position and selection where
//   they still make sense, and only the pictures whose bytes changed are decoded again.
#include "shell/app_state.h"

// Typing that waits in the deferral queue reaches its dialog, then an open hotlink editor's edits
// are accepted as a step of their own: its OK later would put an older copy over this change.
void begin_project_change(AppState* app);

// After New, Open or a dropped project: open option dialogs close as Cancel, decoded pictures
// go, the grid starts again at its first frame and a zoom run in progress stops.
void project_replaced(AppState* app);

// After the project changed in place from `before`: pictures whose bytes changed leave the
// cache, the grid holds its selection within the frames and draws again what it can tell changed,
// else the main window redraws. Open dialogs and the scroll position stay.
void project_edited_in_place(AppState* app, const Document& before);
