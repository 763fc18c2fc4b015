#pragma once
// Knowing whether the project in hand differs from its file, and asking before that work goes.
#include <string>

#include "shell/app_state.h"

// The project now matches the file at `path` (opened whole, saved or published).
void project_file_matches(AppState* app, const std::string& path);
// The project has no file to match (`path` empty: New, or a damaged file opened in part), or
// the file at `path` is not known to hold it: every piece of work in hand counts as unsaved.
void project_file_unmatched(AppState* app, const std::string& path);

// Whether closing the project would lose work: the project (or an open hotlink editor's copy of
// it) differs from what was last opened or saved. A project with no file counts only when it
// holds work, so file information typed into a fresh project is no reason to ask.
bool project_differs(const AppState* app);

// Before the project goes (New, Open, a dropped project, Quit): when it differs, asks `question`
// with Save / Discard / Cancel. Save keeps an open hotlink editor's edits and saves (Save As
// without a file). True when the caller may go on: nothing to lose, Discard, or a save that
// succeeded; false on Cancel or a failed or cancelled save, with the project kept.
bool settle_unsaved_work(AppState* app, const std::string& question);

// The question an editor asks before work of its own that is not in the project yet would go (its
// close box, say): Keep / Discard / Cancel over the editor's window, which `editor_title` names.
// Returns ANSWER_KEEP, ANSWER_DISCARD or ANSWER_CANCEL (the default, and Escape's answer).
int ask_keep_editor_work(const Pane* editor, const std::string& editor_title);
