#pragma once
// The test driver's answers for prompts. While a test runs the prompts are never shown: each
// call takes the next queued answer of its kind (or a cancelling default) and records the prompt.
#include <functional>
#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/handles.h"
#include "platform/popup_menu.h"

bool prompts_scripted();
void prompts_set_scripted(bool scripted);

int prompts_message_box(const std::string& text, const std::string& caption, MessageBoxKind kind);
std::vector<std::string> prompts_open_file(const FileDialogRequest& request);
std::string prompts_save_file(const FileDialogRequest& request);
int prompts_popup_menu(const std::vector<MenuItem>& items);
// Records the page the tool asked the desktop to open; true, as the desktop would answer.
bool prompts_open_page(const std::string& path);
// Whether the test pressed Cancel in a progress window by the time it reached `value`.
bool prompts_progress_cancelled(int value);
// The script for the next modal dialog; empty when none was queued.
std::function<void(WindowHandle)> prompts_modal_dialog(int template_id);
