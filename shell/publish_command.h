#pragma once
// The Publish command: the two save dialogs around the publishing engine.
#include "shell/app_state.h"

// Saves the project where the user says, then writes the page that embeds the player. 1 without
// a document or its file information (no dialog is shown), else 0, also when the user cancels.
int publish(AppState* app);
