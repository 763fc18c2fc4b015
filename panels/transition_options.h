#pragma once
// "Transition Options": the modeless dialog that chooses whether the player waits for a mouse
// click on the thumbnail or goes on to the animation by itself.
#include "shell/app_state.h"

constexpr int TRANSITION_OPTIONS_TEMPLATE = 126;

void open_transition_options(AppState* app);
void refresh_transition_options(AppState* app);
void transition_options_command(AppState* app, int control_id);
