/*
 * Hands out the editor's state; reading through a const AppState never creates it.
 */
#include "zoom/zoom_editor_state.h"

#include "shell/feature_owner.h"

ZoomEditorState& zoom_state(AppState* app) { return feature_state(app->zoom); }

const ZoomEditorState& zoom_state(const AppState* app) {
    // Static, so the returned reference stays valid.
    static const ZoomEditorState never_used;
    return app->zoom ? *app->zoom : never_used;
}
