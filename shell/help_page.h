#pragma once
// F1: a short page on using the tool, written into a temporary folder and opened in the browser.
#include <string>

#include "shell/app_state.h"

// The page's HTML: what the tool is for, its commands with their keys, and the questions it asks.
std::string help_page_text();
// True when the page was written and handed to the browser; a failure is told.
bool show_help_page(AppState* app);
