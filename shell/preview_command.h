#pragma once
// "Preview in browser": the project published into a temporary folder of its own and its player
// page opened in the default browser, leaving the user's files and the current file as they were.
#include "shell/app_state.h"

// True when the page was written and handed to the browser; a failure is told.
bool preview_in_browser(AppState* app);
