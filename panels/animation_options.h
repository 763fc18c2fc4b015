#pragma once
// "Animation Options": the modeless dialog that edits the animation's tracks, frame interval,
// startup behaviour, mouse wrapping and zoom factor.
#include "shell/app_state.h"

constexpr int ANIMATION_OPTIONS_TEMPLATE = 123;

void open_animation_options(AppState* app);
// Shows the working values again with the current frame count (after imports and deletions).
void refresh_animation_options(AppState* app);
void animation_options_command(AppState* app, int control_id);
