#pragma once
// "Thumbnail Image Effects": the modeless dialog that sets how the player scrolls the thumbnail.
#include "shell/app_state.h"

constexpr int IMAGE_EFFECTS_TEMPLATE = 124;

void open_image_effects(AppState* app);
// Shows the working values; nothing when the dialog is closed.
void refresh_image_effects(AppState* app);
void image_effects_command(AppState* app, int control_id);
