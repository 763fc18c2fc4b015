/*
 * Decides whether closing the project would lose work, by comparing the document with a snapshot
 * cloned when it last matched its file. The two recording functions set path and snapshot
 * together; without a snapshot the test falls back on whether the document holds any work. The
 * settling step asks only when that test finds a difference.
 */
#include "shell/unsaved_work.h"

#include "model/document.h"
#include "model/history.h"
#include "platform/common_dialogs.h"
#include "shell/commands.h"
#include "shell/dialog_plumbing.h"
#include "shell/project_change.h"
#include "shell/save_command.h"

void project_file_matches(AppState* app, const std::string& path) {
    app->saved.path = path;
    app->saved.snapshot = document_clone(app->document.get());
}

void project_file_unmatched(AppState* app, const std::string& path) {
    app->saved.path = path;
    app->saved.snapshot.reset();
}

int ask_keep_editor_work(const Pane* editor, const std::string& editor_title) {
    const std::string question = "The " + editor_title +
                                 " holds changes that are not in the project yet.\n\nKeep them in the project, or "
                                 "discard them?";
    return message_box(editor ? editor->window : nullptr, question, PRODUCT_CAPTION, MESSAGE_BOX_KEEP_DISCARD_CANCEL);
}

bool project_differs(const AppState* app) {
    const Document* doc = app->document.get();
    if (!doc) return false;
    // Asked first, because edits still in the editor are not in the document, which may equal its
    // snapshot.
    if (app->ops.hotlink_editor_holds_edits && app->ops.hotlink_editor_holds_edits(app)) return true;
    const Document* saved = app->saved.snapshot.get();
    return saved ? !document_same(*saved, *doc) : document_holds_work(doc);
}

bool settle_unsaved_work(AppState* app, const std::string& question) {
    if (!project_differs(app)) return true;
    Pane* pane = app->panes[PANE_MAIN].get();
    switch (message_box(pane ? pane->window : nullptr, question, PRODUCT_CAPTION, MESSAGE_BOX_SAVE_DISCARD_CANCEL)) {
    // The project change begins before the save, so that the editor's edits are in what is
    // written.
    case ANSWER_SAVE: begin_project_change(app); return save_project(app);
    case ANSWER_DISCARD: return true;
    default: return false;
    }
}
