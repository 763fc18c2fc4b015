#pragma once
// What Publish tells when it is done: the files it wrote, and the offer to open the player page.
#include <string>

#include "publish/publish_run.h"
#include "shell/app_state.h"

// The message's text for a run that wrote everything.
std::string published_files_text(const PublishRun& run);
// Shows that message with Yes / No; Yes opens the player page in the default browser.
void report_published(AppState* app, const PublishRun& run);
