/*
 * Links the undo history to the running tool. Undo and redo share one path that differs only in
 * the move it is given. The two marks for chosen defaults travel with the document both ways: read
 * from the app when a state is recorded, put back when a step is taken.
 */
#include "shell/history_steps.h"

#include "model/document.h"
#include "model/history.h"
#include "shell/project_change.h"

namespace {

// The defaults the user chose, kept with each state so that an undo of File or Transition
// Options lets the applet size and the transition follow the pictures again.
constexpr uint32_t MARK_APPLET_SIZE_CHOSEN = 1, MARK_TRANSITION_CHOSEN = 2;

uint32_t marks_of(const AppState* app) {
    return (app->applet_size_chosen ? MARK_APPLET_SIZE_CHOSEN : 0) |
           (app->transition_chosen ? MARK_TRANSITION_CHOSEN : 0);
}

void take_marks(AppState* app, uint32_t marks) {
    app->applet_size_chosen = (marks & MARK_APPLET_SIZE_CHOSEN) ? 1 : 0;
    app->transition_chosen = (marks & MARK_TRANSITION_CHOSEN) ? 1 : 0;
}

using HistoryMove = int (*)(History*, Document*, uint32_t*);

void take_step(AppState* app, HistoryMove move) {
    if ((app->ops.frame_drag_active && app->ops.frame_drag_active(app)) || !app->document) return;
    begin_project_change(app);
    // Copied after begin_project_change, which may still edit the project, and before the move, so
    // the comparison covers just this step.
    const std::unique_ptr<Document> before = document_clone(app->document.get());
    // Goes in as the marks of the present state and comes out as those of the state reached.
    uint32_t marks = marks_of(app);
    if (move(&app->history, app->document.get(), &marks) != 0) return;
    take_marks(app, marks);
    project_edited_in_place(app, *before);
}

}   // namespace

void history_restart(AppState* app) { history_start(&app->history, app->document.get(), marks_of(app)); }

void history_record(AppState* app, const std::string& name) {
    history_commit(&app->history, app->document.get(), name, marks_of(app));
}

bool history_key(AppState* app, unsigned key, unsigned modifiers) {
    if (!(modifiers & MOUSE_CONTROL)) return false;
    // Shift turns Ctrl+Z into redo, while Ctrl+Y redoes with or without it.
    if (key == 'Z' && !(modifiers & MOUSE_SHIFT))
        undo_step(app);
    else if (key == 'Y' || key == 'Z')
        redo_step(app);
    else
        return false;
    return true;
}

void undo_step(AppState* app) { take_step(app, history_undo); }

void redo_step(AppState* app) { take_step(app, history_redo); }
