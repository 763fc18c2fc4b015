#pragma once
// A progress window with a Cancel button for long work on the GUI thread. It appears only once
// the work has taken half a second of the tool's clock, so short work shows nothing, and each step
// lets the toolkit paint and take the user's clicks, so the tool never looks frozen.
#include <cstdint>
#include <string>

#include "platform/handles.h"

struct ProgressWindow;
using ProgressHandle = ProgressWindow*;

constexpr uint32_t PROGRESS_DELAY_MS = 500;

ProgressHandle progress_begin(WindowHandle owner, const std::string& text, int maximum);
// Reports `value` of the maximum; false once the user pressed Cancel.
bool progress_step(ProgressHandle progress, int value);
void progress_end(ProgressHandle progress);
