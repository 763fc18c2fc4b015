/*
 * Hands out the states of the editor and its dialog; reading through a const AppState creates
 * nothing.
 */
#include "hotlink/hotlink_editor_state.h"

#include "shell/feature_owner.h"

HotlinkEditorState& hotlink_state(AppState* app) { return feature_state(app->hotlink); }

HotlinkPropertiesState& hotlink_properties_state(AppState* app) { return feature_state(app->hotlink_properties); }

const HotlinkEditorState& hotlink_state(const AppState* app) {
    // Shared by all such readers, always at its defaults.
    static const HotlinkEditorState never_used;
    return app->hotlink ? *app->hotlink : never_used;
}
